set n 1
error "fragment failed"