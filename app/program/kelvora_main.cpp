// The entry of the kelvora program.
#include "app/kelvora_app.h"

wxIMPLEMENT_APP(kv::TKelvoraApp);
