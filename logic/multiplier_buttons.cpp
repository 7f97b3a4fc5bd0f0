/*
 * Steps the two overload multipliers on a click and keeps the scaled current in line with the
 * current multiplier: the new factor is stored, its caption shown, and only then is the product
 * worked out and written to A1.
 */
#include "logic/multiplier_buttons.h"

#include <cmath>

#include "core/formulas.h"
#include "core/multiplier_cycles.h"

namespace tarvik {

void UpdateScaledCurrent(CalcState& s, WindowOps& ops) {
    s.ScaledCurrent = Multiply(s.Current, s.CurrentFactor);
    // A pasted current near the largest double can carry the product past the largest
    // readable number.
    if (!IsReadable(s.ScaledCurrent.number())) s.ScaledCurrent = Readable(s.ScaledCurrent.number());
    // The size band is picked from the stored value, after it was made readable, so pattern and
    // digits agree.
    ops.setCaption(Ctl::A1,
                   FormatValue(s.ScaledCurrent, CurrentBandPattern(s.ScaledCurrent.number())));
}

void ClickCurrentMultiplier(CalcState& s, WindowOps& ops) {
    const MultiplierStep next = NextCurrentMultiplier(s.CurrentFactor);
    s.CurrentFactor = next.factor;
    ops.setCaption(Ctl::Command1, next.caption);
    UpdateScaledCurrent(s, ops);
    s.HintLatch = 1;
}

void ClickSecondaryMultiplier(CalcState& s, WindowOps& ops) {
    const MultiplierStep next = NextSecondaryMultiplier(s.SecCurrentFactor);
    s.SecCurrentFactor = next.factor;
    ops.setCaption(Ctl::CommandSC, next.caption);
    s.HintLatch = 1;
}

}  // namespace tarvik
