// The entry of the kelvora program.
#include <stdlib.h>

#include "app/kelvora_app.h"

wxIMPLEMENT_APP_NO_MAIN(kv::TKelvoraApp);

int main(int argc, char** argv) {
    // The program draws with cairo, never with OpenGL: GTK need not load the GL driver at
    // start-up, which takes a good part of the time to the first window. A value the user set
    // is kept.
    setenv("GDK_GL", "disable", 0);
    return wxEntry(argc, argv);
}
