nosuchcommand 1 2
PutTxt never
