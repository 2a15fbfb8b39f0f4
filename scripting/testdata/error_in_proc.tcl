PutTxt before
proc check {value} {
    set doubled [expr {$value * 2}]
    error "bad value $doubled"
}
check 21
PutTxt never
