-- Remembered window options, one row per window and option
-- (backup: password, span, verify, saveto, lastloc; restore: lastloc).
-- No rows at first: the windows then open with their own defaults.
-- value1 holds texts and numbers alike, so it keeps whatever is stored.
CREATE TABLE "settings" (
  "Form"   TEXT,
  "Option" TEXT,
  "value1"
);
