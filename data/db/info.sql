-- First-run record: which brand was chosen, whether the agreement was
-- accepted and whether the user is a dealer. Empty until the first run.
CREATE TABLE "ckinstall" (
  "Brand"     TEXT,
  "firtstime" TEXT,
  "dealer"    TEXT
);
