-- Company details and the selections the main window starts with.
-- default1..default5: 1 = first choice, 2 = second choice
--   (I-P / S-I, air conditioner / heat pump, R-22 / R-410A,
--    reciprocating / scroll, one / two compressors).
CREATE TABLE "setup" (
  "name"     TEXT,
  "address1" TEXT,
  "address2" TEXT,
  "city"     TEXT,
  "state"    TEXT,
  "zip"      TEXT,
  "contact"  TEXT,
  "phone"    TEXT,
  "fax"      TEXT,
  "email"    TEXT,
  "default1" INTEGER,
  "default2" INTEGER,
  "default3" INTEGER,
  "default4" INTEGER,
  "default5" INTEGER
);

-- The one record every reader expects; the company is filled in by the user.
INSERT INTO "setup" ("name", "address1", "address2", "city", "state", "zip", "contact",
                     "phone", "fax", "email",
                     "default1", "default2", "default3", "default4", "default5")
VALUES ('', '', '', '', '', '', '', '', '', '', 1, 1, 1, 1, 1);
