/*
 * Turns what the user does in the six input fields into numbers in CalcState and decides which
 * recalculation timer runs. FieldChanged finds the field's handler in a table; the handler reads
 * the text, stores its number and replaces or caps what it cannot use. Writing a corrected text
 * runs the change handling again, so a replacement has to pass the handler's own tests.
 * FieldGotFocus picks the selection and, for the voltage, current and power fields, the
 * recalculation mode, while FieldLostFocus rewrites V and W in their display format.
 */
#include "logic/field_edit.h"

#include <array>

#include "core/display_patterns.h"
#include "core/formulas.h"
#include "logic/multiplier_buttons.h"
#include "logic/ticks.h"
#include "logic/window_helpers.h"

namespace tarvik {

namespace {
constexpr double kDefaultPowerFactor = 0.85;
constexpr float kDefaultImpedance = 3;
constexpr std::string_view kPowerFactorRange = "This Value must be between 0.01 and 1";

// An emptied box or a lone point is a stage on the way to a number such as ".85". Handlers that
// put a default in place of other text test for it first, or the default would land in the box
// while the user is still typing.
bool EmptyOrPoint(std::string_view text) {
    return text.empty() || text == ".";
}

int Length(WindowOps& ops, Ctl box) {
    return static_cast<int>(TextLength(ops.text(box)));
}

// From the third character to the end: the digits after "0.".
void SelectFraction(WindowOps& ops, Ctl box) {
    ops.setSelection(box, 2, Length(ops, box) - 1);
}

void VoltageChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::V);
    if (!IsNumericText(text)) {
        s.Voltage = CalcValue::Whole(0);
        ops.setText(Ctl::W, "0");
        // Power mode stops; current mode's timer is left as it was.
        ops.setTimerEnabled(TimerOf(RecalcMode::Power), false);
        return;
    }
    // The power is read back from W together with the new voltage, so both values match what the
    // fields show when Power mode starts.
    s.Voltage = CalcValue::FromText(text);
    s.Power = CalcValue::FromText(ops.text(Ctl::W));
    EnterMode(ops, RecalcMode::Power);
    // The limit itself is already out of range; the cap goes into the state and its grouped form
    // into the box.
    if (s.Voltage.number() >= kVoltageLimit) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Voltage = kVoltageCap;
        ops.setText(Ctl::V, "999,999");
    }
}

void SecVoltageChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::V2);
    if (EmptyOrPoint(text)) {
        // SecVoltage keeps its last number here; only the current and its two captions drop to 0.
        s.SecCurrent = CalcValue::Whole(0);
        ops.setCaption(Ctl::A2, "0");
        ops.setCaption(Ctl::A2M, "0");
        return;
    }
    if (IsNumericText(text)) {
        s.SecVoltage = CalcValue::FromText(text);
    } else {
        s.SecVoltage = CalcValue::Whole(120);
        ops.setText(Ctl::V2, "120");
    }
    // The replacement text has to stay below the limit, because its nested change runs this same
    // test.
    if (s.SecVoltage.number() >= kSecVoltageLimit) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        // The nested change handling of the corrected text stores the value.
        ops.setText(Ctl::V2, "600000");
    }
}

// Text that is no number clears the power as well as the current, in the state and in W. No mode
// is chosen here: FieldGotFocus already entered Power mode when the box took the focus.
void CurrentChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::A);
    if (IsNumericText(text)) {
        s.Current = CalcValue::FromText(text);
        s.Power = CalcValue::FromText(ops.text(Ctl::W));
    } else {
        s.Current = CalcValue::Whole(0);
        s.Power = CalcValue::Whole(0);
        ops.setText(Ctl::W, "0");
    }
    // Runs for both branches, so the scaled current also follows a current of 0.
    UpdateScaledCurrent(s, ops);
}

void PowerChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::W);
    if (!IsNumericText(text)) {
        s.Voltage = CalcValue::Whole(0);
        s.Power = CalcValue::Whole(0);
        return;
    }
    // A numeric text is read whole: "13,800" is 13800, not the 13 before its comma. Any other
    // text of V gives its leading number.
    s.Power = *TextToNumber(text);
    const std::string voltageText = ops.text(Ctl::V);
    s.Voltage =
        IsNumericText(voltageText) ? *TextToNumber(voltageText) : LeadingNumber(voltageText);
    // Without a voltage the power just read is dropped to 0 and the range check is skipped.
    if (voltageText.empty()) {
        s.Voltage = CalcValue::Whole(0);
        s.Power = CalcValue::Whole(0);
        return;
    }
    // The range check answers a power typed in the field, which has no separators; it keeps
    // reading the leading number so that a power a tick writes grouped, up to exactly
    // 1,000,000,000,000 and in range by the tick's own test, raises no message.
    if (LeadingNumber(text) >= kPowerLimit) {
        ops.messageBox(kOutOfRangeText, Icon::Warning);
        s.Power = kPowerCap;
        // Written grouped, so the nested change reads only the digits before the first comma and
        // does not repeat the message.
        ops.setText(Ctl::W, FormatValue(s.Power, kGroupedWhole));
        EnterMode(ops, RecalcMode::Current);
    }
}

void PowerFactorChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::Factor);
    if (EmptyOrPoint(text)) return;
    if (IsNumericText(text)) {
        s.PowerFactor = CalcValue::FromText(text);
    } else {
        s.PowerFactor = kDefaultPowerFactor;
        ops.setText(Ctl::Factor, "0.85");
    }
    const double factor = s.PowerFactor.number();
    // A typed 1.2 is refused: the box goes back to 0.85 with "85" selected, so the next digits
    // replace the fraction and leave "0." standing.
    if (factor < kLowestPowerFactor || factor > 1) {
        ops.messageBox(kPowerFactorRange, Icon::Information);
        s.PowerFactor = kDefaultPowerFactor;
        ops.setText(Ctl::Factor, "0.85");
        ops.setFocus(Ctl::Factor);
        ops.setSelection(Ctl::Factor, 2, 2);
        // The local factor still holds the refused number, so the unit below must not be chosen
        // from it.
        return;
    }
    // Only at exactly 1 is the power shown in VA. The single character is selected, so the next
    // key replaces it.
    if (factor == 1) {
        ops.setFocus(Ctl::Factor);
        ops.setSelection(Ctl::Factor, 0, 1);
        ops.setCaption(Ctl::VA, "VA");
    } else {
        ops.setCaption(Ctl::VA, " W");
    }
}

void ImpedanceChanged(CalcState& s, WindowOps& ops) {
    const std::string text = ops.text(Ctl::Imped);
    if (EmptyOrPoint(text)) return;
    if (IsNumericText(text)) {
        s.Impedance = ToSingle(TextToNumber(text).value_or(0));
        return;
    }
    // The whole default is selected, so typing on overwrites it.
    s.Impedance = kDefaultImpedance;
    ops.setText(Ctl::Imped, "3");
    ops.setFocus(Ctl::Imped);
    SelectAll(ops, Ctl::Imped);
}

struct FieldHandler {
    Ctl field;
    void (*changed)(CalcState&, WindowOps&);
};
// FieldChanged stops at the first match, so a field needs exactly one row; a control without a row
// is ignored.
constexpr std::array kChangeHandlers{
    FieldHandler{Ctl::V, VoltageChanged},          FieldHandler{Ctl::V2, SecVoltageChanged},
    FieldHandler{Ctl::A, CurrentChanged},          FieldHandler{Ctl::W, PowerChanged},
    FieldHandler{Ctl::Factor, PowerFactorChanged}, FieldHandler{Ctl::Imped, ImpedanceChanged},
};
}  // namespace

bool FilterKey(WindowOps& ops, char32_t ch) {
    // Characters are judged one at a time, so "1.2.3" gets through, as does pasted text; the
    // change handlers therefore test the whole text again.
    const bool passes = ch == U'.' || ch == kBackspace || (ch >= U'0' && ch <= U'9');
    if (!passes) ops.beep();
    return passes;
}

// V, V2 and A enter Power mode and W enters Current mode; the power factor and the impedance leave
// the running mode alone.
void FieldGotFocus(CalcState& s, WindowOps& ops, Ctl field) {
    switch (field) {
        case Ctl::V:
        case Ctl::V2:
            SelectAll(ops, field);
            EnterMode(ops, RecalcMode::Power);
            break;
        case Ctl::W:
            SelectAll(ops, field);
            EnterMode(ops, RecalcMode::Current);
            break;
        case Ctl::A:
            // Below 1 the text starts with "0.", which stays while the digits after it are
            // selected; from 1 up the whole number is.
            if (s.Current.number() < 1) {
                SelectFraction(ops, field);
            } else {
                SelectAll(ops, field);
            }
            EnterMode(ops, RecalcMode::Power);
            break;
        case Ctl::Factor:
            if (s.PowerFactor.number() == 1) {
                ops.setSelection(field, 0, 1);
            } else {
                ops.setSelection(field, 2, 2);
            }
            break;
        case Ctl::Imped:
            if (s.Impedance < 1) {
                SelectFraction(ops, field);
            } else {
                SelectAll(ops, field);
            }
            break;
        default:
            break;
    }
}

void FieldLostFocus(CalcState& s, WindowOps& ops, Ctl field) {
    if (field == Ctl::V) {
        // A voltage of 0.48 keeps its two decimals; the whole-number pattern would lose them.
        // 13800 becomes "13,800".
        const DisplayPattern& pattern =
            s.Voltage.number() < 1 ? kGroupedTwoDecimals : kGroupedWhole;
        ops.setText(Ctl::V, FormatValue(s.Voltage, pattern));
        return;
    }
    if (field == Ctl::W) {
        const std::string text = ops.text(Ctl::W);
        if (LeadingNumber(text) == 0) return;
        // A text that is not a number but starts with one (a pasted "5 kW") cannot be
        // formatted; it is left as it stands.
        if (!IsNumericText(text)) return;
        s.Power = CalcValue::FromText(text);
        // Below 1 the general format keeps the fraction of a power such as 0.5.
        const DisplayPattern& pattern = s.Power.number() < 1 ? kGeneralNumber : kGroupedWhole;
        ops.setText(Ctl::W, FormatValue(s.Power, pattern));
    }
}

void FieldChanged(CalcState& s, WindowOps& ops, Ctl field) {
    for (const FieldHandler& handler : kChangeHandlers) {
        if (handler.field == field) {
            handler.changed(s, ops);
            return;
        }
    }
}

}  // namespace tarvik
