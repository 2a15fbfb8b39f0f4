// The entry of the tools program.
#include "tools/tools_app_ui.h"

wxIMPLEMENT_APP(kv::TOutilsKvApp);
