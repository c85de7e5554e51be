-- Jobs (buildings and the people on them) and the system designs saved
-- under them. This is the current layout: the start-up upgrade finds every
-- column here and changes nothing. Figures are stored as the window shows
-- them, so nearly every column is text.

CREATE TABLE "build" (
  "jobno"     TEXT,   -- job name, kept unique by the program
  "buildname" TEXT,
  "location"  TEXT,
  "architect" TEXT,
  "phone"     TEXT,
  "engineer"  TEXT,
  "fax"       TEXT,   -- the engineer's phone
  "contact"   TEXT,
  "cphone"    TEXT
);

CREATE TABLE "sys" (
  -- identity and place
  "jobno"  TEXT,
  "id"     TEXT,
  "date"   TEXT,
  "apart"  TEXT,
  "floor"  TEXT,
  "system" TEXT,      -- sort key of the export; not written by the program

  -- selections
  "Lang"   INTEGER,    -- 1 = I-P, 2 = S-I
  "unit"   TEXT,       -- AC / HP
  "nom"    TEXT,
  "type"   TEXT,       -- 22 / 410a
  "comp"   TEXT,       -- R / S / 2S
  "mcomp"  INTEGER,
  "mani"   INTEGER,
  "ttz"    INTEGER,

  -- inputs
  "locate" TEXT,
  "linear" TEXT,
  "vert"   TEXT,
  "sr"     TEXT,
  "lr"     TEXT,

  -- recommended sizing
  "rliq"     TEXT,
  "rsuc"     TEXT,
  "rlpsi"    TEXT,
  "rspsi"    TEXT,
  "rchg"     TEXT,
  "rnet"     TEXT,
  "rcomment" TEXT,
  "ext2"     TEXT,

  -- optional sizing
  "fliq"     TEXT,
  "fsuct"    TEXT,
  "flpsi"    TEXT,
  "fspsi"    TEXT,
  "fchg"     TEXT,
  "fnet"     TEXT,
  "ocomment" TEXT,

  -- required accessories
  "comment" TEXT,
  "option"  TEXT,

  -- highlight colours of the result boxes
  "color5"        TEXT,
  "color6"        TEXT,
  "color7"        TEXT,
  "color8"        TEXT,
  "color9"        TEXT,
  "color10"       TEXT,
  "color11"       TEXT,
  "color12"       TEXT,
  "color13"       TEXT,
  "color14"       TEXT,
  "lblcap"        TEXT,
  "lbloptcap"     TEXT,
  "txtcomment"    TEXT,
  "txtoptcomment" TEXT,

  -- columns later releases added (the upgrade adds them to older files)
  "modelnu"           TEXT,
  "family"            TEXT,
  "liqconn"           TEXT,
  "vaporconn"         TEXT,
  "undergrd"          TEXT,
  "nprchg"            TEXT,
  "totalrchg"         TEXT,
  "npcchg"            TEXT,
  "totalcchg"         TEXT,
  "nprchgopt"         TEXT,
  "totalrchgopt"      TEXT,
  "npcchgopt"         TEXT,
  "totalcchgopt"      TEXT,
  "commercial"        TEXT,
  "ext4"              TEXT,
  "ext3"              TEXT,
  "optliqlist"        TEXT,
  "optsuctlist"       TEXT,
  "summertemp"        INTEGER,  -- 2 = Yes, 1 = No, 0 = not answered
  "outdoorsummertemp" TEXT,
  -- R-454B and R-32 systems: the refrigerant's name and the room check
  "refrig"            TEXT,
  "roomarea"          TEXT,
  "mount"             TEXT,
  "factory"           TEXT,
  "roomcheck"         TEXT,
  -- a ducted unit's lowest opening; the check of a system with leak detection
  "opening"           TEXT,
  "perlb0"            TEXT,
  "perlb1"            TEXT,
  "perlb2"            TEXT,
  "house0"            TEXT,
  "house1"            TEXT,
  "house2"            TEXT,
  "mitigcheck"        TEXT
);

-- Finding a job by name and a system by job name and ID.
CREATE INDEX "build_jobno" ON "build" ("jobno");
CREATE INDEX "sys_jobno_id" ON "sys" ("jobno", "id");
