PutTxt "café 😀"
set result kept
