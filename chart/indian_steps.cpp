#include "chart/indian_steps.h"

#include "chart/chart_computation.h"

namespace kv {

namespace {

// Step 13 leaves a table with its cells empty for the houses no body aspects.
void ResetHouseDrishti(IndianOutputs& out) { out.houseDrishti.Reset(); }

}  // namespace

int RunIndianStep(int step, const IndianInputs& in, IndianOutputs& out) {
    (void)in;
    switch (step) {
        case 13:
            ResetHouseDrishti(out);
            return 0;
        default:
            return 0;
    }
}

}  // namespace kv
