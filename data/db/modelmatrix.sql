-- Model database: the outdoor models of both brands with their line-set data.
-- The build turns this file into template/modelmatrix.mdb; the program opens it read-only.
--
-- Units: capacities in BTUH, lengths and lifts in feet, charges in pounds, oil in ounces,
-- temperatures in deg F. Tube sizes are inch texts of the tube size list ("1/4" ... "2 1/8").
-- Flags (violate_rules) are -1 for yes and 0 for no. Column names keep the spelling the
-- program looks them up by, blanks included; the program matches them without regard to case.
--
-- Brands and families
--   Every row is one outdoor model. Each brand has its own family and model columns
--   (Velmar_... and OSTRL_...); the same unit is usually sold under both brands with a
--   different family and number. "N/A" in both columns of a brand means the unit is not sold
--   under that brand. A family name carries its brand and unit type ("Velmar Calora AC"), so a
--   family never spans air conditioners and heat pumps.
--
--   Velmar family      Ostrel family      Line
--   Calora AC / HP     Kestra AC / HP     single-stage scroll, R-410A, 12000-72000
--   Duovia AC / HP     Bivalo AC / HP     two-step scroll, R-410A, 24000-60000
--   Aerivo AC / HP     Modura AC / HP     variable-speed scroll, R-410A, 24000-60000
--   Mosaro HP          Zonara HP          multi-zone heat pumps (not sized: warn1)
--   Tallis AC          -                  R-22 air conditioners (Velmar only)
--   -                  Norrik HP          R-22 heat pumps (Ostrel only)
--   Granvik AC / HP    Trelvo AC / HP     commercial, R-410A, 72000-240000
--   Borund AC / HP     Halden AC / -      commercial, R-22, 72000-240000 (Borund HP Velmar only)
--
-- Model numbers
--   Velmar: V <series> <C|H> <tons x 10> - <K|D> <variant> [L]
--     series   C Calora, D Duovia, A Aerivo, M Mosaro, T Tallis, G Granvik, B Borund
--     C|H      cooling only (AC) or heat pump
--     K|D      K = R-410A, D = R-22
--     variant  residential: design series; commercial: 1 one circuit, 2 two circuits,
--              3 tandem compressors on one circuit
--     L        low-ambient variant
--     e.g. VCC30-K2 = Calora AC, 3 tons (36000), R-410A.
--   Ostrel: <series>-<kBTUH><A|P><variant>[L]
--     series   KST Kestra, BVL Bivalo, MDR Modura, ZNR Zonara, NRK Norrik, TRV Trelvo, HLD Halden
--     A|P      air conditioner or heat pump; variant and L as for Velmar
--     e.g. KST-36A2 = Kestra AC, 36000, the same unit as VCC30-K2.
--
-- Rows that exercise the program's rules
--   Compressor_information
--     Single          Calora, Tallis, Norrik and the one-circuit commercial models
--     2-step          Duovia / Bivalo (one compressor)
--     variable speed  Aerivo / Modura (with Variable rows) and Mosaro / Zonara (blocked)
--     Manifolded      VGC100-K3, VGC150-K3 / TRV-180A3, VGC200-K3 / TRV-240A3,
--                     HLD-150A3, VBC150-D3 / HLD-180A3, VBC200-D3 (two compressors, one line set)
--     dual circuit    the commercial models whose number ends in 2 (two compressors, two
--                     line sets)
--     Single with two compressors (two line sets): VTC50-D2 (residential), VBC75-D2 (90000
--     R-22, two line sets)
--   Compressor_type Reciprocating: VTC15-D1, VTC20-D1, VTC25-D1, VTC50-D2, NRK-24P1, NRK-30P1,
--     VBC60-D1 / HLD-72A1, VBC75-D2, VBC150-D3 / HLD-180A3; all others scroll.
--   Com_Res "Com" with Com_gas / Com_gasvert / Com_liquid: every model of 72000 BTUH and up
--     except VCC60-K2 / KST-72A2, a 6-ton split sized with the residential tables (it carries
--     commercial sizes as well). Com_gasvert is the smaller riser size used when the outdoor
--     unit stands below the indoor unit. The commercial sizing has no figures (it shows NA) for
--     VBC75-D2 (90000 R-22, two line sets), HLD-150A3 (150000 R-22, one line set) and
--     VBC200-D3 (240000 R-22, one line set).
--   Other_Tables
--     warn1           Mosaro / Zonara (multi-zone) and the low-ambient VCC50-K2L / KST-60A2L:
--                     the program shows warn1.rtf and does not size them
--     Variable Speed  every Aerivo / Modura model
--   violate_rules -1: VCH40-K2 / KST-48P2, VCH50-K2 / KST-60P2, VDH30-K2 / BVL-36P2,
--     VDH40-K2 / BVL-48P2, MDR-60P3 (approved for the larger vapor lines at any drop).
--   SummerTemp (design-temperature question)
--     115 deg F, above it 50 ft / 20 ft: VCC15-K2, VCC20-K2, VCC25-K2 (and their Kestra
--         numbers), VCH20-K2 / KST-24P2, all Duovia / Bivalo AC
--     110 deg F, above it 80 ft / 30 ft: VCC30-K2 / KST-36A2, VCC35-K2 / KST-42A2
--     0 on the other R-410A and commercial models; empty (NULL) on Tallis and Norrik.
--   Length limits
--     min_vapor_OD_Length above max_vapor_OD_Length (the largest vapor size of the range only
--     up to max_vapor_OD_Length): VCH30-K2 ... VCH50-K2 (150 / 80), Duovia / Bivalo (100 / 80);
--     Aerivo / Modura carry 150 / 100, their rated limits come from table Variable
--     NULL length limits on a model that can be chosen: NRK-42P1 (every length is refused)
--     NULL length limits on the blocked models as well.
--   Brand-only families: Tallis AC, Borund HP (Velmar); Norrik HP (Ostrel).
--   Brand-only models in shared families: VCC10-K2, VCH35-K2, VAC40-K3, VGC100-K3, VBC75-D2,
--     VBC200-D3 (Velmar); KST-12P2, MDR-60P3, ZNR-48P1, HLD-150A3 (Ostrel).
--
-- Side tables
--   Variable          one row per variable-speed model: rated limits, three line options
--                     (liquid size, vapor diameter, max length, max vertical) and the indoor
--                     coil adder. VAH30-K3 / MDR-36P3 has two rows: the bulletin limits
--                     (75 ft / 30 ft) and the revised limits (100 ft / 50 ft) appended after;
--                     the limits are taken from the last row, options and adder from the first.
--                     MDR-60P3 has two line options; its third option is empty.
--   Variable_charge   liquid line charge per foot of the whole line, variable-speed models.
--   charge_adjustment one row per (chosen liquid size, rated liquid size) that a model's liquid
--                     range offers; linear in the line length.
--   AddOil            ounces of oil for R-410A line lengths above 50 ft, every whole foot to 200.

BEGIN;

CREATE TABLE model (
  "Velmar_Family"          TEXT NOT NULL,
  "Velmar_Outdoor_Model"   TEXT NOT NULL,
  "OSTRL_Family"           TEXT NOT NULL,
  "OSTRL_Outdoor_Model"    TEXT NOT NULL,
  "unit_type"              TEXT NOT NULL,  -- AC or HP
  "Nominal_capacity"       INTEGER,        -- BTUH
  "Refrigerant"            TEXT,           -- R22, R410A, R454B or R32
  "Compressor_number"      INTEGER,        -- 1 or 2
  "Compressor_type"        TEXT,           -- scroll or Reciprocating
  "Compressor_information" TEXT,           -- Single, variable speed, 2-step, Manifolded, dual circuit
  "Com_Res"                TEXT,           -- Com = commercial sizing
  "Other_Tables"           TEXT,           -- warn1, Variable Speed or NULL
  "violate_rules"          BOOLEAN NOT NULL DEFAULT 0,
  "Rated_Liquid_line"      TEXT,
  "Rated_Vapor_line"       TEXT,
  "Min_Liq_od"             TEXT,
  "max_Liq_od"             TEXT,
  "Min_vapor_OD"           TEXT,
  "Max_vapor_OD"           TEXT,
  "min_vapor_OD_Length"    INTEGER,        -- ft
  "max_vapor_OD_Length"    INTEGER,        -- ft, rated maximum line length
  "Max_Vert_Length"        INTEGER,        -- ft
  "max_vert_OD_above"      INTEGER,        -- ft, outdoor unit above the indoor unit
  "max_vert_OD_below"      INTEGER,        -- ft, outdoor unit below the indoor unit
  "SummerTemp"             INTEGER,        -- deg F, 0 or NULL = no design-temperature rule
  "SummerMaxLgth"          INTEGER,        -- ft, above SummerTemp
  "SummerMaxVert"          INTEGER,        -- ft, above SummerTemp
  "SummerMaxLiq"           INTEGER,        -- ft
  "Nameplate_charge"       REAL,           -- lb, includes 15 ft of rated line
  "Vapor_connection"       TEXT,
  "Liquid_connection"      TEXT,
  "Com_gas"                TEXT,
  "Com_gasvert"            TEXT,
  "Com_liquid"             TEXT
);

CREATE TABLE "Variable" (
  "Velmar_Outdoor_Model"             TEXT NOT NULL,
  "OSTRL_Outdoor_Model"              TEXT NOT NULL,
  "Rated max length"                 INTEGER,
  "Rated max vertical"               INTEGER,
  "Liquid line option 1 size"        TEXT,
  "Liquid line option 2 size"        TEXT,
  "Liquid line option 3 size"        TEXT,
  "Vapor line option 1 diameter"     TEXT,
  "Vapor line option 2 diameter"     TEXT,
  "Vapor line option 3 diameter"     TEXT,
  "Vapor line option 1 max length"   INTEGER,
  "Vapor line option 2 max length"   INTEGER,
  "Vapor line option 3 max length"   INTEGER,
  "Vapor line option 1 max vertical" INTEGER,
  "Vapor line option 2 max vertical" INTEGER,
  "Vapor line option 3 max vertical" INTEGER,
  "indoor coil adder"                REAL    -- lb
);

CREATE TABLE "Variable_charge" (
  "liquid_line_size" TEXT PRIMARY KEY,
  "pounds_per_ft"    REAL NOT NULL
);

CREATE TABLE "charge_adjustment" (
  "optional_liquid_line" TEXT NOT NULL,
  "rated_liquid"         TEXT NOT NULL,
  "charge_adj_0_feet"    REAL NOT NULL,  -- lb
  "charge_adj_100_feet"  REAL NOT NULL,
  "charge_adj_200_feet"  REAL NOT NULL,
  PRIMARY KEY ("optional_liquid_line", "rated_liquid")
);

CREATE TABLE "AddOil" (
  "Line_Length"    INTEGER PRIMARY KEY,  -- whole feet
  "Additional_Oil" INTEGER NOT NULL      -- ounces
);

-- Single-stage R-410A air conditioners
INSERT INTO model VALUES
  ('Velmar Calora AC', 'VCC10-K2',  'N/A',              'N/A',       'AC', 12000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '1/4',  '1/2',   '1/4',  '5/16', '1/2', '5/8',    100,  100,   50,   50,   30,   0, NULL, NULL, NULL,  3.2, '1/2',   '1/4', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC15-K2',  'Ostrel Kestra AC', 'KST-18A2',  'AC', 18000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '5/16', '5/8',   '1/4',  '3/8',  '1/2', '3/4',    150,  150,   50,   50,   35, 115,   50,   20,   50,  4.4, '5/8',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC20-K2',  'Ostrel Kestra AC', 'KST-24A2',  'AC', 24000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '3/4',   '1/4',  '3/8',  '5/8', '7/8',    150,  150,  100,  100,   50, 115,   50,   20,   50,  5.6, '3/4',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC25-K2',  'Ostrel Kestra AC', 'KST-30A2',  'AC', 30000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '3/4',   '5/16', '3/8',  '5/8', '7/8',    150,  150,  100,  100,   50, 115,   50,   20,   50,  6.8, '3/4',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC30-K2',  'Ostrel Kestra AC', 'KST-36A2',  'AC', 36000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '3/4',   '5/16', '1/2',  '5/8', '7/8',    150,  150,  100,  100,   50, 110,   80,   30,   80,  7.9, '3/4',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC35-K2',  'Ostrel Kestra AC', 'KST-42A2',  'AC', 42000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '7/8',   '5/16', '1/2',  '3/4', '7/8',    150,  150,  100,  100,   50, 110,   80,   30,   80,  9.1, '7/8',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC40-K2',  'Ostrel Kestra AC', 'KST-48A2',  'AC', 48000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '7/8',   '3/8',  '1/2',  '3/4', '1 1/8',  150,  150,  100,  100,   50,   0, NULL, NULL, NULL, 10.3, '7/8',   '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC50-K2',  'Ostrel Kestra AC', 'KST-60A2',  'AC', 60000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '3/8',  '1 1/8', '3/8',  '1/2',  '3/4', '1 1/8',  150,  150,  100,  100,   50,   0, NULL, NULL, NULL, 12.5, '1 1/8', '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC50-K2L', 'Ostrel Kestra AC', 'KST-60A2L', 'AC', 60000, 'R410A', 1, 'scroll', 'Single', 'Res', 'warn1', 0, '3/8',  '1 1/8', '3/8',  '1/2',  '3/4', '1 1/8', NULL, NULL, NULL, NULL, NULL,   0, NULL, NULL, NULL, 13.1, '1 1/8', '3/8', NULL,    NULL,    NULL),
  ('Velmar Calora AC', 'VCC60-K2',  'Ostrel Kestra AC', 'KST-72A2',  'AC', 72000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,    0, '1/2',  '1 1/8', '1/2',  '5/8',  '7/8', '1 3/8',  150,  150,  100,  100,   50,   0, NULL, NULL, NULL, 14.8, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2');

-- Single-stage R-410A heat pumps
INSERT INTO model VALUES
  ('N/A',              'N/A',      'Ostrel Kestra HP', 'KST-12P2', 'HP', 12000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '1/4',  '1/2',   '1/4',  '5/16', '1/2', '5/8',   100, 100,  50,  50, 30,   0, NULL, NULL, NULL,  4.0, '1/2',   '1/4', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH15-K2', 'Ostrel Kestra HP', 'KST-18P2', 'HP', 18000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '5/16', '5/8',   '1/4',  '3/8',  '1/2', '3/4',   150, 150,  50,  50, 35,   0, NULL, NULL, NULL,  5.3, '5/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH20-K2', 'Ostrel Kestra HP', 'KST-24P2', 'HP', 24000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '3/8',  '3/4',   '1/4',  '3/8',  '5/8', '7/8',   150, 150, 100, 100, 50, 115,   50,   20,   50,  6.6, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH25-K2', 'Ostrel Kestra HP', 'KST-30P2', 'HP', 30000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '3/8',  '3/4',   '5/16', '3/8',  '5/8', '7/8',   150, 150, 100, 100, 50,   0, NULL, NULL, NULL,  7.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH30-K2', 'Ostrel Kestra HP', 'KST-36P2', 'HP', 36000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '3/8',  '3/4',   '5/16', '1/2',  '5/8', '7/8',   150,  80, 100, 100, 50,   0, NULL, NULL, NULL,  9.2, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH35-K2', 'N/A',              'N/A',      'HP', 42000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL,  0, '3/8',  '7/8',   '5/16', '1/2',  '3/4', '7/8',   150,  80, 100, 100, 50,   0, NULL, NULL, NULL, 10.6, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH40-K2', 'Ostrel Kestra HP', 'KST-48P2', 'HP', 48000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL, -1, '3/8',  '7/8',   '3/8',  '1/2',  '3/4', '1 1/8', 150,  80, 100, 100, 50,   0, NULL, NULL, NULL, 11.8, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Calora HP', 'VCH50-K2', 'Ostrel Kestra HP', 'KST-60P2', 'HP', 60000, 'R410A', 1, 'scroll', 'Single', 'Res', NULL, -1, '3/8',  '1 1/8', '3/8',  '1/2',  '3/4', '1 1/8', 150,  80, 100, 100, 50,   0, NULL, NULL, NULL, 14.2, '1 1/8', '3/8', NULL, NULL, NULL);

-- Two-step scroll R-410A air conditioners and heat pumps
INSERT INTO model VALUES
  ('Velmar Duovia AC', 'VDC20-K2', 'Ostrel Bivalo AC', 'BVL-24A2', 'AC', 24000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '3/4',   '1/4',  '3/8', '5/8', '7/8',   100, 80, 50, 50, 25, 115,   50,   20,   50,  6.0, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia AC', 'VDC30-K2', 'Ostrel Bivalo AC', 'BVL-36A2', 'AC', 36000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   100, 80, 50, 50, 25, 115,   50,   20,   50,  8.3, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia AC', 'VDC40-K2', 'Ostrel Bivalo AC', 'BVL-48A2', 'AC', 48000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '7/8',   '3/8',  '1/2', '3/4', '1 1/8', 100, 80, 50, 50, 25, 115,   50,   20,   50, 10.7, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia AC', 'VDC50-K2', 'Ostrel Bivalo AC', 'BVL-60A2', 'AC', 60000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '1 1/8', '3/8',  '1/2', '3/4', '1 1/8', 100, 80, 50, 50, 25, 115,   50,   20,   50, 12.9, '1 1/8', '3/8', NULL, NULL, NULL),
  ('Velmar Duovia HP', 'VDH20-K2', 'Ostrel Bivalo HP', 'BVL-24P2', 'HP', 24000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '3/4',   '1/4',  '3/8', '5/8', '7/8',   100, 80, 50, 50, 25,   0, NULL, NULL, NULL,  7.0, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia HP', 'VDH30-K2', 'Ostrel Bivalo HP', 'BVL-36P2', 'HP', 36000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL, -1, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   100, 80, 50, 50, 25,   0, NULL, NULL, NULL,  9.6, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia HP', 'VDH40-K2', 'Ostrel Bivalo HP', 'BVL-48P2', 'HP', 48000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL, -1, '3/8', '7/8',   '3/8',  '1/2', '3/4', '1 1/8', 100, 80, 50, 50, 25,   0, NULL, NULL, NULL, 12.2, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Duovia HP', 'VDH50-K2', 'Ostrel Bivalo HP', 'BVL-60P2', 'HP', 60000, 'R410A', 1, 'scroll', '2-step', 'Res', NULL,  0, '3/8', '1 1/8', '3/8',  '1/2', '3/4', '1 1/8', 100, 80, 50, 50, 25,   0, NULL, NULL, NULL, 14.6, '1 1/8', '3/8', NULL, NULL, NULL);

-- Variable-speed R-410A air conditioners and heat pumps
INSERT INTO model VALUES
  ('Velmar Aerivo AC', 'VAC20-K3', 'Ostrel Modura AC', 'MDR-24A3', 'AC', 24000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 100, 50, 50, 50, 0, NULL, NULL, NULL,  5.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Aerivo AC', 'VAC30-K3', 'Ostrel Modura AC', 'MDR-36A3', 'AC', 36000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 100, 50, 50, 50, 0, NULL, NULL, NULL,  8.2, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Aerivo AC', 'VAC40-K3', 'N/A',              'N/A',      'AC', 48000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '7/8',   '5/16', '1/2', '3/4', '1 1/8', 150, 100, 50, 50, 50, 0, NULL, NULL, NULL, 10.6, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Aerivo HP', 'VAH20-K3', 'Ostrel Modura HP', 'MDR-24P3', 'HP', 24000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 100, 50, 50, 50, 0, NULL, NULL, NULL,  6.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Aerivo HP', 'VAH30-K3', 'Ostrel Modura HP', 'MDR-36P3', 'HP', 36000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 100, 50, 50, 50, 0, NULL, NULL, NULL,  9.5, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Aerivo HP', 'VAH40-K3', 'Ostrel Modura HP', 'MDR-48P3', 'HP', 48000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed',  0, '3/8', '7/8',   '5/16', '1/2', '3/4', '1 1/8', 150, 100, 50, 50, 50, 0, NULL, NULL, NULL, 12.1, '7/8',   '3/8', NULL, NULL, NULL),
  ('N/A',              'N/A',      'Ostrel Modura HP', 'MDR-60P3', 'HP', 60000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'Variable Speed', -1, '3/8', '1 1/8', '3/8',  '1/2', '3/4', '1 1/8', 150, 100, 50, 50, 50, 0, NULL, NULL, NULL, 14.5, '1 1/8', '3/8', NULL, NULL, NULL);

-- Multi-zone heat pumps (blocked: warn1)
INSERT INTO model VALUES
  ('Velmar Mosaro HP', 'VMH15-K1', 'Ostrel Zonara HP', 'ZNR-18P1', 'HP', 18000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'warn1', 0, '5/16', '5/8', '1/4',  '3/8', '1/2', '3/4',   NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL,  5.5, '5/8', '3/8', NULL, NULL, NULL),
  ('Velmar Mosaro HP', 'VMH20-K1', 'Ostrel Zonara HP', 'ZNR-24P1', 'HP', 24000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'warn1', 0, '3/8',  '3/4', '1/4',  '3/8', '5/8', '7/8',   NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL,  7.8, '3/4', '3/8', NULL, NULL, NULL),
  ('Velmar Mosaro HP', 'VMH30-K1', 'Ostrel Zonara HP', 'ZNR-36P1', 'HP', 36000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'warn1', 0, '3/8',  '3/4', '5/16', '1/2', '5/8', '7/8',   NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, 10.4, '3/4', '3/8', NULL, NULL, NULL),
  ('N/A',              'N/A',      'Ostrel Zonara HP', 'ZNR-48P1', 'HP', 48000, 'R410A', 1, 'scroll', 'variable speed', 'Res', 'warn1', 0, '3/8',  '7/8', '3/8',  '1/2', '3/4', '1 1/8', NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL, 13.0, '7/8', '3/8', NULL, NULL, NULL);

-- R-22 air conditioners, Velmar only
INSERT INTO model VALUES
  ('Velmar Tallis AC', 'VTC15-D1', 'N/A', 'N/A', 'AC', 18000, 'R22', 1, 'Reciprocating', 'Single', 'Res', NULL, 0, '5/16', '5/8',   '1/4',  '3/8', '5/8', '3/4',   NULL, 100, 50, 50, 35, NULL, NULL, NULL, NULL,  3.9, '5/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC20-D1', 'N/A', 'N/A', 'AC', 24000, 'R22', 1, 'Reciprocating', 'Single', 'Res', NULL, 0, '3/8',  '3/4',   '5/16', '3/8', '5/8', '7/8',   NULL, 125, 50, 50, 35, NULL, NULL, NULL, NULL,  4.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC25-D1', 'N/A', 'N/A', 'AC', 30000, 'R22', 1, 'Reciprocating', 'Single', 'Res', NULL, 0, '3/8',  '3/4',   '5/16', '3/8', '5/8', '7/8',   NULL, 125, 50, 50, 35, NULL, NULL, NULL, NULL,  5.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC30-D1', 'N/A', 'N/A', 'AC', 36000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8',  '3/4',   '5/16', '1/2', '3/4', '7/8',   NULL, 125, 50, 50, 50, NULL, NULL, NULL, NULL,  6.9, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC40-D1', 'N/A', 'N/A', 'AC', 48000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8',  '7/8',   '3/8',  '1/2', '3/4', '1 1/8', NULL, 125, 50, 50, 50, NULL, NULL, NULL, NULL,  8.8, '7/8',   '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC50-D1', 'N/A', 'N/A', 'AC', 60000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8',  '1 1/8', '3/8',  '1/2', '7/8', '1 3/8', NULL, 125, 50, 50, 50, NULL, NULL, NULL, NULL, 10.9, '1 1/8', '3/8', NULL, NULL, NULL),
  ('Velmar Tallis AC', 'VTC50-D2', 'N/A', 'N/A', 'AC', 60000, 'R22', 2, 'Reciprocating', 'Single', 'Res', NULL, 0, '3/8',  '1 1/8', '3/8',  '1/2', '7/8', '1 3/8', NULL, 100, 50, 50, 50, NULL, NULL, NULL, NULL, 11.4, '1 1/8', '3/8', NULL, NULL, NULL);

-- R-22 heat pumps, Ostrel only
INSERT INTO model VALUES
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-24P1', 'HP', 24000, 'R22', 1, 'Reciprocating', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '3/8', '5/8', '7/8',   NULL,  150,   50,   50,   35, NULL, NULL, NULL, NULL,  6.1, '3/4',   '3/8', NULL, NULL, NULL),
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-30P1', 'HP', 30000, 'R22', 1, 'Reciprocating', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '3/8', '5/8', '7/8',   NULL,  150,   50,   50,   35, NULL, NULL, NULL, NULL,  7.2, '3/4',   '3/8', NULL, NULL, NULL),
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-36P1', 'HP', 36000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '1/2', '3/4', '7/8',   NULL,  150,   50,   50,   50, NULL, NULL, NULL, NULL,  8.4, '3/4',   '3/8', NULL, NULL, NULL),
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-42P1', 'HP', 42000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8', '7/8',   '3/8',  '1/2', '3/4', '1 1/8', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,  9.6, '7/8',   '3/8', NULL, NULL, NULL),
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-48P1', 'HP', 48000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8', '7/8',   '3/8',  '1/2', '3/4', '1 1/8', NULL,  150,   50,   50,   50, NULL, NULL, NULL, NULL, 10.9, '7/8',   '3/8', NULL, NULL, NULL),
  ('N/A', 'N/A', 'Ostrel Norrik HP', 'NRK-60P1', 'HP', 60000, 'R22', 1, 'scroll',        'Single', 'Res', NULL, 0, '3/8', '1 1/8', '3/8',  '1/2', '7/8', '1 3/8', NULL,  150,   50,   50,   50, NULL, NULL, NULL, NULL, 13.0, '1 1/8', '3/8', NULL, NULL, NULL);

-- Commercial R-410A air conditioners and heat pumps
INSERT INTO model VALUES
  ('Velmar Granvik AC', 'VGC60-K1',  'Ostrel Trelvo AC', 'TRV-72A1',  'AC',  72000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 14.6, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Granvik AC', 'VGC75-K1',  'Ostrel Trelvo AC', 'TRV-90A1',  'AC',  90000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '5/8', '1 3/8', '5/8', '3/4', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 18.2, '1 3/8', '5/8', '1 3/8', '1 1/8', '5/8'),
  ('Velmar Granvik AC', 'VGC100-K1', 'Ostrel Trelvo AC', 'TRV-120A1', 'AC', 120000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 23.5, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Granvik AC', 'VGC100-K2', 'Ostrel Trelvo AC', 'TRV-120A2', 'AC', 120000, 'R410A', 2, 'scroll', 'dual circuit', 'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 24.4, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Granvik AC', 'VGC100-K3', 'N/A',              'N/A',       'AC', 120000, 'R410A', 2, 'scroll', 'Manifolded',   'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 24.0, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Granvik AC', 'VGC125-K2', 'Ostrel Trelvo AC', 'TRV-150A2', 'AC', 150000, 'R410A', 2, 'scroll', 'dual circuit', 'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 29.8, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Granvik AC', 'VGC150-K2', 'Ostrel Trelvo AC', 'TRV-180A2', 'AC', 180000, 'R410A', 2, 'scroll', 'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 35.6, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2'),
  ('Velmar Granvik AC', 'VGC150-K3', 'Ostrel Trelvo AC', 'TRV-180A3', 'AC', 180000, 'R410A', 2, 'scroll', 'Manifolded',   'Com', NULL, 0, '5/8', '1 5/8', '5/8', '3/4', '1 3/8', '2 1/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 34.8, '1 5/8', '5/8', '1 5/8', '1 3/8', '5/8'),
  ('Velmar Granvik AC', 'VGC200-K2', 'Ostrel Trelvo AC', 'TRV-240A2', 'AC', 240000, 'R410A', 2, 'scroll', 'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 46.2, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2'),
  ('Velmar Granvik AC', 'VGC200-K3', 'Ostrel Trelvo AC', 'TRV-240A3', 'AC', 240000, 'R410A', 2, 'scroll', 'Manifolded',   'Com', NULL, 0, '5/8', '1 5/8', '5/8', '3/4', '1 5/8', '2 1/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 45.0, '1 5/8', '5/8', '1 5/8', '1 5/8', '5/8'),
  ('Velmar Granvik HP', 'VGH60-K1',  'Ostrel Trelvo HP', 'TRV-72P1',  'HP',  72000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 16.8, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Granvik HP', 'VGH75-K1',  'Ostrel Trelvo HP', 'TRV-90P1',  'HP',  90000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '5/8', '1 3/8', '5/8', '3/4', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 20.6, '1 3/8', '5/8', '1 3/8', '1 1/8', '5/8'),
  ('Velmar Granvik HP', 'VGH100-K1', 'Ostrel Trelvo HP', 'TRV-120P1', 'HP', 120000, 'R410A', 1, 'scroll', 'Single',       'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 26.4, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Granvik HP', 'VGH150-K2', 'Ostrel Trelvo HP', 'TRV-180P2', 'HP', 180000, 'R410A', 2, 'scroll', 'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 39.2, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2');

-- R-454B and R-32 air conditioners and heat pumps (A2L); their line sizes come from the
-- computed A2L figures, like a manual R-454B or R-32 selection.
INSERT INTO model VALUES
  ('Velmar Zentra AC', 'VZC20-B1', 'Ostrel Zolva AC', 'ZLV-24A4', 'AC', 24000, 'R454B', 1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '1/4',  '3/8', '5/8', '7/8',   150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  5.1, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Zentra AC', 'VZC30-B1', 'Ostrel Zolva AC', 'ZLV-36A4', 'AC', 36000, 'R454B', 1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  7.0, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Zentra AC', 'VZC50-B1', 'Ostrel Zolva AC', 'ZLV-60A4', 'AC', 60000, 'R454B', 1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '1 1/8', '3/8',  '1/2', '3/4', '1 1/8', 150, 150, 100, 100, 50, 0, NULL, NULL, NULL, 10.9, '1 1/8', '3/8', NULL, NULL, NULL),
  ('Velmar Zentra AC', 'VZC30-R1', 'Ostrel Zolva AC', 'ZLV-36A3', 'AC', 36000, 'R32',   1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  6.2, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Zentra HP', 'VZH24-B1', 'Ostrel Zolva HP', 'ZLV-24P4', 'HP', 24000, 'R454B', 1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '1/4',  '3/8', '5/8', '7/8',   150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  6.0, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Zentra HP', 'VZH36-B1', 'Ostrel Zolva HP', 'ZLV-36P4', 'HP', 36000, 'R454B', 1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '3/4',   '5/16', '1/2', '5/8', '7/8',   150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  8.1, '3/4',   '3/8', NULL, NULL, NULL),
  ('Velmar Zentra HP', 'VZH48-R1', 'Ostrel Zolva HP', 'ZLV-48P3', 'HP', 48000, 'R32',   1, 'scroll', 'Single', 'Res', NULL, 0, '3/8', '7/8',   '3/8',  '1/2', '3/4', '1 1/8', 150, 150, 100, 100, 50, 0, NULL, NULL, NULL,  9.0, '7/8',   '3/8', NULL, NULL, NULL);

-- Commercial R-22 air conditioners and heat pumps
INSERT INTO model VALUES
  ('Velmar Borund AC', 'VBC60-D1',  'Ostrel Halden AC', 'HLD-72A1',  'AC',  72000, 'R22', 1, 'Reciprocating', 'Single',       'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 13.2, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Borund AC', 'VBC75-D1',  'Ostrel Halden AC', 'HLD-90A1',  'AC',  90000, 'R22', 1, 'scroll',        'Single',       'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 16.4, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Borund AC', 'VBC75-D2',  'N/A',              'N/A',       'AC',  90000, 'R22', 2, 'Reciprocating', 'Single',       'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 16.8, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Borund AC', 'VBC100-D1', 'Ostrel Halden AC', 'HLD-120A1', 'AC', 120000, 'R22', 1, 'scroll',        'Single',       'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 21.6, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Borund AC', 'VBC100-D2', 'Ostrel Halden AC', 'HLD-120A2', 'AC', 120000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '3/8', '1 1/8', '3/8', '1/2', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 22.4, '1 1/8', '3/8', '1 1/8', '1 1/8', '3/8'),
  ('Velmar Borund AC', 'VBC125-D2', 'Ostrel Halden AC', 'HLD-150A2', 'AC', 150000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 27.2, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('N/A',              'N/A',       'Ostrel Halden AC', 'HLD-150A3', 'AC', 150000, 'R22', 2, 'scroll',        'Manifolded',   'Com', NULL, 0, '5/8', '1 3/8', '5/8', '3/4', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 26.6, '1 3/8', '5/8', '1 3/8', '1 3/8', '5/8'),
  ('Velmar Borund AC', 'VBC150-D2', 'Ostrel Halden AC', 'HLD-180A2', 'AC', 180000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 32.8, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2'),
  ('Velmar Borund AC', 'VBC150-D3', 'Ostrel Halden AC', 'HLD-180A3', 'AC', 180000, 'R22', 2, 'Reciprocating', 'Manifolded',   'Com', NULL, 0, '5/8', '1 5/8', '5/8', '3/4', '1 3/8', '2 1/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 31.9, '1 5/8', '5/8', '1 5/8', '1 3/8', '5/8'),
  ('Velmar Borund AC', 'VBC200-D2', 'Ostrel Halden AC', 'HLD-240A2', 'AC', 240000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 42.6, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2'),
  ('Velmar Borund AC', 'VBC200-D3', 'N/A',              'N/A',       'AC', 240000, 'R22', 2, 'scroll',        'Manifolded',   'Com', NULL, 0, '5/8', '1 5/8', '5/8', '3/4', '1 5/8', '2 1/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 41.5, '1 5/8', '5/8', '1 5/8', '1 5/8', '5/8'),
  ('Velmar Borund HP', 'VBH60-D1',  'N/A',              'N/A',       'HP',  72000, 'R22', 1, 'scroll',        'Single',       'Com', NULL, 0, '1/2', '1 1/8', '1/2', '5/8', '1 1/8', '1 3/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 15.4, '1 1/8', '1/2', '1 1/8', '1 1/8', '1/2'),
  ('Velmar Borund HP', 'VBH100-D1', 'N/A',              'N/A',       'HP', 120000, 'R22', 1, 'scroll',        'Single',       'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 1/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 24.8, '1 3/8', '1/2', '1 3/8', '1 1/8', '1/2'),
  ('Velmar Borund HP', 'VBH150-D2', 'N/A',              'N/A',       'HP', 180000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 36.4, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2'),
  ('Velmar Borund HP', 'VBH200-D2', 'N/A',              'N/A',       'HP', 240000, 'R22', 2, 'scroll',        'dual circuit', 'Com', NULL, 0, '1/2', '1 3/8', '1/2', '5/8', '1 3/8', '1 5/8', 150, 150, 50, 50, 30, 0, NULL, NULL, NULL, 47.0, '1 3/8', '1/2', '1 3/8', '1 3/8', '1/2');

-- Variable-speed limits and line options (see header for the two rows of VAH30-K3).
INSERT INTO "Variable" VALUES
  ('VAC20-K3', 'MDR-24A3', 100, 50, '3/8', '5/16', '1/2', '5/8', '3/4',   '7/8',   150,  50,  100, 50,  25,  100, 0.5),
  ('VAC30-K3', 'MDR-36A3', 100, 50, '3/8', '5/16', '1/2', '5/8', '3/4',   '7/8',   150,  35,  100, 50,  20,  100, 0.75),
  ('VAC40-K3', 'N/A',      100, 50, '3/8', '5/16', '1/2', '3/4', '7/8',   '1 1/8', 150,  35,  100, 50,  20,  100, 1.0),
  ('VAH20-K3', 'MDR-24P3', 100, 50, '3/8', '5/16', '1/2', '5/8', '3/4',   '7/8',   150,  50,  100, 50,  25,  100, 0.5),
  ('VAH30-K3', 'MDR-36P3',  75, 30, '3/8', '5/16', '1/2', '5/8', '3/4',   '7/8',   150,  35,  100, 50,  20,  100, 0.75),
  ('VAH30-K3', 'MDR-36P3', 100, 50, '3/8', '5/16', '1/2', '5/8', '3/4',   '7/8',   150,  35,  100, 50,  20,  100, 0.75),
  ('VAH40-K3', 'MDR-48P3', 100, 50, '3/8', '5/16', '1/2', '3/4', '7/8',   '1 1/8', 150,  35,  100, 50,  20,  100, 1.0),
  ('N/A',      'MDR-60P3', 100, 50, '3/8', '1/2',  NULL,  '7/8', '1 1/8', NULL,    150, 100, NULL, 50, 100, NULL, 1.25);

-- Liquid line charge per foot of the whole line (variable-speed models).
INSERT INTO Variable_charge VALUES
  ('1/4',  0.0138),
  ('5/16', 0.0244),
  ('3/8',  0.0375),
  ('1/2',  0.0719),
  ('5/8',  0.115);

-- Charge adjustment per (chosen liquid line, rated liquid line):
--   charge at L feet = L x lb/ft(chosen) - 15 x lb/ft(rated), rounded to 0.01 lb.
INSERT INTO charge_adjustment VALUES
  ('1/4',  '1/4',  -0.21,  1.17, 2.55),
  ('5/16', '1/4',  -0.21,  2.23, 4.67),
  ('1/4',  '5/16', -0.37,  1.01, 2.39),
  ('5/16', '5/16', -0.37,  2.07, 4.51),
  ('3/8',  '5/16', -0.37,  3.38, 7.13),
  ('1/4',  '3/8',  -0.56,  0.82, 2.2),
  ('5/16', '3/8',  -0.56,  1.88, 4.32),
  ('3/8',  '3/8',  -0.56,  3.19, 6.94),
  ('1/2',  '3/8',  -0.56,  6.63, 13.82),
  ('1/2',  '1/2',  -1.08,  6.11, 13.3),
  ('5/8',  '1/2',  -1.08, 10.42, 21.92),
  ('5/8',  '5/8',  -1.72,  9.78, 21.28);

-- Oil to add for long lines: none up to 50 ft, then 1 oz for every 20 ft or part of it.
INSERT INTO AddOil (Line_Length, Additional_Oil)
  WITH RECURSIVE len(ft) AS (SELECT 51 UNION ALL SELECT ft + 1 FROM len WHERE ft < 200)
  SELECT ft, (ft - 51) / 20 + 1 FROM len;

-- The program finds a model by its number, lists the families of a unit type and the models of
-- a family, all without regard to letter case; the indexes keep that case rule so the queries
-- can use them, and the list indexes hold every column the lists show.
CREATE INDEX model_velmar_number ON model ("Velmar_Outdoor_Model" COLLATE NOCASE);
CREATE INDEX model_ostrel_number ON model ("OSTRL_Outdoor_Model" COLLATE NOCASE);
CREATE INDEX model_velmar_families ON model ("unit_type" COLLATE NOCASE, "Velmar_Family" COLLATE NOCASE);
CREATE INDEX model_ostrel_families ON model ("unit_type" COLLATE NOCASE, "OSTRL_Family" COLLATE NOCASE);
CREATE INDEX model_velmar_models ON model
  ("Velmar_Family" COLLATE NOCASE, "unit_type" COLLATE NOCASE, "Velmar_Outdoor_Model" COLLATE NOCASE);
CREATE INDEX model_ostrel_models ON model
  ("OSTRL_Family" COLLATE NOCASE, "unit_type" COLLATE NOCASE, "OSTRL_Outdoor_Model" COLLATE NOCASE);

COMMIT;
