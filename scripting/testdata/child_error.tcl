# Reference reader: evaluates a UTF-8 file's text in a child interpreter, as a host evaluates a
# script, and prints the error's message, errorInfo and line, separated by NUL characters. The
# child's PutTxt succeeds and writes nothing.
set file [open [lindex $argv 0] rb]
set text [encoding convertfrom utf-8 [read $file]]
close $file
set child [interp create]
$child eval {proc PutTxt args {}}
$child eval [list catch $text ::message ::options]
fconfigure stdout -translation binary -encoding utf-8
puts -nonewline [join [list [$child eval {set ::message}] \
    [$child eval {dict get $::options -errorinfo}] \
    [$child eval {dict get $::options -errorline}]] "\0"]
