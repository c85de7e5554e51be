-- A small model database for the tests: one row per case the model load,
-- the lists and the lookups must handle. Column names are spelt in both of
-- the ways the program meets them (Nominal_Capacity / Nominal_capacity ...).
CREATE TABLE model (
  Velmar_Family TEXT, OSTRL_Family TEXT,
  Velmar_Outdoor_Model TEXT, OSTRL_Outdoor_Model TEXT,
  unit_type TEXT, Nominal_Capacity TEXT, Refrigerant TEXT,
  Compressor_number INTEGER, Compressor_type TEXT, Compressor_information TEXT,
  Com_Res TEXT, Other_Tables TEXT, violate_rules TEXT,
  Rated_Liquid_line TEXT, Rated_Vapor_line TEXT,
  Min_liq_od TEXT, Max_Liq_od TEXT, Min_vapor_OD TEXT, Max_vapor_OD TEXT,
  min_vapor_OD_Length INTEGER, max_vapor_OD_Length INTEGER, Max_Vert_Length INTEGER,
  max_vert_OD_above TEXT, max_vert_OD_below TEXT,
  SummerTemp TEXT, SummerMaxLgth TEXT, SummerMaxVert TEXT, SummerMaxLiq TEXT,
  Nameplate_charge TEXT, Vapor_connection TEXT, Liquid_connection TEXT,
  Com_gas TEXT, Com_gasvert TEXT, Com_liquid TEXT
);
INSERT INTO model VALUES
 ('Aria','N/A','VA24S1','N/A','AC','24000','R22',1,'scroll','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '6.5','3/4','3/8','','',''),
 ('Aria','N/A','VA48S2','N/A','AC','48000','R410A',2,'scroll','Single','Res','','No','3/8','7/8','1/4','1/2','5/8','1 1/8',50,100,50,'50','50','','','','', '11.25','7/8','3/8','','',''),
 ('Aria','N/A','VA36M2','N/A','AC','36000','R410A',2,'scroll','Manifolded','Res','','Yes','3/8','3/4','1/4','3/8','5/8','7/8',NULL,80,NULL,'50','40','115','50','20','30','9.0','3/4','3/8','','',''),
 ('Aria','N/A','VA60T1','N/A','AC','60000','R410A',1,'scroll','2-step','Res','','No','3/8','7/8','1/4','1/2','3/4','1 1/8',50,150,60,'60','60','0','','','', '12.0','7/8','3/8','','',''),
 ('Aria','N/A','VA30R1','N/A','AC','30000','R22',1,'Reciprocating','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '7.0','3/4','3/8','','',''),
 ('Aria','N/A','VA42X2','N/A','AC','42000','R22',2,'scroll','tandem','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '8.0','3/4','3/8','','',''),
 ('Aria','N/A','N/A','OA99','AC','24000','R22',1,'scroll','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '6.5','3/4','3/8','','',''),
 ('Cirrus','N/A','VC48V1','N/A','AC','48000','R410A',1,'scroll','variable speed','Res','Variable Speed','No','3/8','7/8','1/4','1/2','5/8','1 1/8',50,100,50,'50','50','0','','','', '10.0','7/8','3/8','','',''),
 ('Cirrus','N/A','VC36W','N/A','AC','36000','R410A',1,'scroll','Single','Res','warn1','No','3/8','3/4','1/4','3/8','5/8','7/8',25,75,35,'50','50','0','','','', '9.0','3/4','3/8','','',''),
 ('Cirrus','N/A','VC54Z','N/A','AC','54000','R410A',1,'scroll','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '','3/4','3/8','','',''),
 ('Titan','Titan','VT120D','OT120D','AC','120000','R410A',2,'scroll','dual circuit','Com','','No','1/2','1 1/8','3/8','5/8','7/8','1 3/8',0,150,50,'50','50','0','','','', '18.5','1 1/8','1/2','1 1/8','1 1/8','1/2'),
 ('Titan','Titan','VT180M','OT180M','AC','180000','R22',2,'scroll','Manifolded','Com','','No','5/8','1 5/8','1/2','3/4','1 1/8','1 5/8',0,150,50,'50','50','0','','','', '30.0','1 5/8','5/8','1 5/8','1 3/8','5/8'),
 ('Breeze','N/A','VB36S1','N/A','HP','36000','R22',1,'scroll','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '8.5','3/4','3/8','','',''),
 ('N/A','Zephyr','N/A','OZ24S1','AC','24000','R22',1,'scroll','Single','Res','','No','3/8','3/4','1/4','3/8','5/8','7/8',50,100,50,'50','50','0','','','', '6.5','3/4','3/8','','',''),
 ('Aria','Zephyr','VA18S1','OZ18S1','AC','18000','R22',1,'Reciprocating','Single','Res','','No','1/4','5/8','1/4','3/8','1/2','3/4',50,100,50,'50','50','0','','','', '5.0','5/8','1/4','','','');

CREATE TABLE Variable (
  Velmar_Outdoor_Model TEXT, OSTRL_Outdoor_Model TEXT,
  "Rated max length" INTEGER, "Rated max vertical" INTEGER,
  "Liquid line option 1 size" TEXT, "Liquid line option 2 size" TEXT, "Liquid line option 3 size" TEXT,
  "Vapor line option 1 diameter" TEXT, "Vapor line option 2 diameter" TEXT, "Vapor line option 3 diameter" TEXT,
  "Vapor line option 1 max length" INTEGER, "Vapor line option 2 max length" INTEGER, "Vapor line option 3 max length" INTEGER,
  "Vapor line option 1 max vertical" INTEGER, "Vapor line option 2 max vertical" INTEGER, "Vapor line option 3 max vertical" INTEGER,
  "indoor coil adder" REAL
);
INSERT INTO Variable VALUES
 ('VC48V1','N/A',100,50,'3/8','1/2','5/8','3/4','7/8','1 1/8',50,100,150,30,50,60,0.5),
 ('VC48V1','N/A',120,60,'3/8','1/2','5/8','3/4','7/8','1 1/8',50,100,150,30,50,60,0.75);

CREATE TABLE charge_adjustment (
  optional_liquid_line TEXT, rated_liquid TEXT,
  charge_adj_0_feet REAL, charge_adj_100_feet REAL, charge_adj_200_feet REAL
);
INSERT INTO charge_adjustment VALUES ('1/2','3/8',0.2,1.5,3.0), ('1/2','3/8',9,9,9);

CREATE TABLE Variable_charge (liquid_line_size TEXT, pounds_per_ft REAL);
INSERT INTO Variable_charge VALUES ('3/8',0.042), ('1/2',0.08);

CREATE TABLE AddOil (Line_Length INTEGER, Additional_Oil INTEGER);
INSERT INTO AddOil VALUES (50,2), (100,4);
