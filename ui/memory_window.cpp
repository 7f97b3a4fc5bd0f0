#include "ui/memory_window.h"

#include <algorithm>

#include "core/utf8.h"
#include "logic/main_form.h"
#include "logic/results_line.h"
#include "logic/window_helpers.h"
#include "study/study_snapshot.h"
#include "ui/control_rules.h"
#include "ui/key_route.h"

namespace tarvik {

MemoryWindow::MemoryWindow(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
    for (const ControlSpec& spec : kControls) {
        Control& c = at(spec.id);
        c.text = std::string(spec.initial);
        // The caret starts behind the text and counts characters, not bytes: "é" puts it at 1,
        // though the string holds two bytes.
        c.selStart = static_cast<int>(TextLength(c.text));
        c.selected = spec.selected;
    }
}

void MemoryWindow::attach(MainForm& form) {
    record_.attach(form, &form.state());
    watchState(form.state());
    panels_.readFrom([&form] { return form.figures(); });
    document_.readFrom([this] { return StudyOf(panels_.sheet()); });
}

// Loading is dispatched as an event of its own before the focus moves, so the get-focus handling
// of `V` finds a loaded window.
void MemoryWindow::start() {
    record_.dispatch([this] { record_.events().load(); });
    record_.dispatch([this] { setFocus(Ctl::V); });
}

std::string MemoryWindow::text(Ctl box) const {
    return at(box).text;
}

void MemoryWindow::setText(Ctl box, std::string_view text) {
    Control& c = at(box);
    // Setting the text a box already has raises no change event. A change handler that writes its
    // own box back therefore stops here once the text no longer differs, instead of calling itself
    // without end.
    if (c.text == text) return;
    c.text = std::string(text);
    c.selStart = static_cast<int>(TextLength(c.text));
    c.selLength = 0;
    record_.noteChange();
    record_.shown(box, c.text);
    // Runs last, with text, caret and record already up to date, since the handler may read them.
    // It runs inside this call, so other controls may have changed when setText returns.
    record_.events().change(box);
}

std::string MemoryWindow::caption(Ctl c) const {
    return at(c).text;
}

void MemoryWindow::setCaption(Ctl c, std::string_view caption) {
    if (at(c).text == caption) return;
    at(c).text = std::string(caption);
    record_.noteChange();
    record_.shown(c, caption);
}

void MemoryWindow::setFocus(Ctl c) {
    record_.moveFocus(c, [] {});
}

void MemoryWindow::setSelection(Ctl box, int start, int length) {
    Control& c = at(box);
    const int size = static_cast<int>(TextLength(c.text));
    // Clamps the start first, then the length to what is left: in "120", start 2 and length 5
    // select from 2 for 1 character.
    const int from = std::clamp(start, 0, size);
    const int count = std::clamp(length, 0, size - from);
    if (from == c.selStart && count == c.selLength) return;
    c.selStart = from;
    c.selLength = count;
    record_.noteChange();
}

void MemoryWindow::messageBox(std::string_view text, Icon icon, std::string_view title) {
    record_.noteChange();
    logMessage({std::string(text), std::string(title), icon});
}

void MemoryWindow::beep() {
    record_.noteChange();
    countBeep();
}

bool MemoryWindow::isSelected(Ctl option) const {
    return at(option).selected;
}

void MemoryWindow::showAbout() {
    record_.openAbout([] {});
}

void MemoryWindow::closeAbout() {
    record_.closeAbout([] {});
}

void MemoryWindow::showPanels() {
    panels_.open(record_.geometry(Form::Tarvik), screenWidth_, screenHeight_);
    document_.begin();
}

void MemoryWindow::endProgram() {
    if (!document_.mayEnd()) return;
    record_.end();
}

void MemoryWindow::openPanelsForStudy() {
    if (panels_.isOpen()) return;
    // As a user reaches it: the transformer layout's button, beside which the window opens.
    if (!IsTransformerLayout(*this)) userClick(Ctl::Trbutton);
    showPanels();
}

UnsavedAnswer MemoryWindow::askUnsaved() {
    return answerTo(std::string(kUnsavedQuestion), kMainCaption);
}

bool MemoryWindow::askRestore(const std::string& question) {
    logMessage({question, std::string(kMainCaption), Icon::Question});
    return restoreAnswer_;
}

UnsavedAnswer MemoryWindow::answerTo(const std::string& question, std::string_view caption) {
    logMessage({question, std::string(caption), Icon::Question});
    const UnsavedAnswer answer = answer_.value_or(UnsavedAnswer::Discard);
    answer_.reset();
    return answer;
}

bool MemoryWindow::askOpenAnyway(const std::string& question) {
    return answerTo(question) != UnsavedAnswer::Cancel;
}

void MemoryWindow::tell(const std::string& message) {
    logMessage({message, std::string(kPanelsCaption), Icon::Warning});
}

bool MemoryWindow::askToRemove(const std::string& question) {
    // The script's Cancel keeps the point; any other answer, or none, removes it.
    return answerTo(question) != UnsavedAnswer::Cancel;
}

bool MemoryWindow::askReplace(const std::string& question) {
    return answerTo(question) == UnsavedAnswer::Save;
}

ChangedAnswer MemoryWindow::askChanged(const std::string& question) {
    const UnsavedAnswer answer = answerTo(question);
    if (answer == UnsavedAnswer::Save) return ChangedAnswer::Overwrite;
    return answer == UnsavedAnswer::Cancel ? ChangedAnswer::Cancel : ChangedAnswer::SaveAs;
}

bool MemoryWindow::askToExportUnnamed(const std::string& question) {
    // The script's Cancel exports nothing; any other answer, or none, exports.
    return answerTo(question) != UnsavedAnswer::Cancel;
}

void MemoryWindow::offerRecovery(bool restore) {
    restoreAnswer_ = restore;
    document_.offerRecovery();
}

void MemoryWindow::userSaveStudy(const std::string& path) {
    if (record_.ended()) return;
    openPanelsForStudy();
    document_.saveTo(path);
}

void MemoryWindow::userOpenStudy(const std::string& path) {
    if (record_.ended()) return;
    openPanelsForStudy();
    document_.openFrom(path);
}

void MemoryWindow::userExport(const std::string& path) {
    if (record_.ended()) return;
    openPanelsForStudy();
    document_.exportTo(path);
}

void MemoryWindow::userFocus(Ctl c) {
    // A user's focus move is an event of its own and goes through dispatch, while handlers call
    // setFocus directly and nest it in the event already running.
    if (UserCanFocus(record_, c)) record_.dispatch([this, c] { setFocus(c); });
}

void MemoryWindow::replaceSelection(Ctl box, std::string_view insert, Entry entry) {
    Control& c = at(box);
    std::optional<Splice> edit =
        SpliceSelection(c.text, c.selStart, c.selLength, insert, Spec(box).maxLength, entry);
    if (!edit) return;
    // The caret moves even when the text stays the same: pasting "120" over a selected "120" drops
    // the selection but raises no change event.
    c.selStart = edit->caret;
    c.selLength = 0;
    if (edit->text == c.text) return;
    c.text = std::move(edit->text);
    record_.shown(box, c.text);
    record_.input(box, UserInput::Edit, [this, box] { record_.events().change(box); });
}

void MemoryWindow::selectOption(Ctl option) {
    record_.selectOption(
        option, [this, option] { setFocus(option); },
        [this, option] {
            // Both marks are written from the one option, so exactly one is set as long as
            // `option` is TPh or SPh.
            at(Ctl::TPh).selected = option == Ctl::TPh;
            at(Ctl::SPh).selected = option == Ctl::SPh;
        });
}

void MemoryWindow::userType(Ctl box, char32_t ch) {
    if (!UserReaches(record_, box)) return;
    if (record_.focus() != box) userFocus(box);
    // Asked after the focus move, whose handlers may have sent the focus elsewhere; a button that
    // did not get it is not pressed.
    switch (MeaningOfKey(record_, box, {.ch = ch})) {
        case KeyMeaning::Press:
            userClick(box);
            return;
        case KeyMeaning::Filter:
            break;
        default:
            return;
    }
    // Stays false when the filter does not run, so the character is dropped then too.
    bool passes = false;
    if (!record_.dispatch([this, ch, &passes] { passes = record_.events().keyPress(ch); }) ||
        !passes)
        return;
    Control& c = at(box);
    const std::string typed = Utf8Encode(ch);
    if (EntryMeaning(record_, box, c.text, c.selStart, c.selLength, typed) != KeyMeaning::Insert)
        return;
    if (ch != kBackspace) {
        replaceSelection(box, typed, Entry::Typed);
        return;
    }
    // Backspace becomes a selection replaced by nothing: in "120" with the caret at 3, the
    // selection is 2 for 1 character and "12" remains. No value means there is nothing to erase.
    const std::optional<Selection> gone = BackspaceSelection(c.selStart, c.selLength);
    if (!gone) return;
    c.selStart = gone->start;
    c.selLength = gone->length;
    replaceSelection(box, {}, Entry::Typed);
}

void MemoryWindow::userPaste(Ctl box, std::string_view text) {
    if (!UserReaches(record_, box) || Spec(box).kind != Kind::TextBox) return;
    if (record_.focus() != box) userFocus(box);
    // A paste skips the key filter, so text such as "abc" can reach the change handling. The focus
    // is checked again because the move above may not have succeeded.
    if (PasteGoesInto(record_, box)) replaceSelection(box, text, Entry::Pasted);
}

void MemoryWindow::userSelect(Ctl box, int start, int length) {
    if (record_.focus() == box) setSelection(box, start, length);
}

void MemoryWindow::userKeyDown(Ctl box, StepDirection arrow) {
    if (!UserReaches(record_, box)) return;
    if (record_.focus() != box) userFocus(box);
    const KeyStroke key{.kind = arrow == StepDirection::Up ? KeyStroke::Kind::Up
                                                           : KeyStroke::Kind::Down};
    switch (MeaningOfKey(record_, box, key)) {
        case KeyMeaning::SelectOther:
            // OtherOption has a value for TPh and SPh alone; an option button outside that pair
            // would need a case there before an arrow key may lead here.
            selectOption(*OtherOption(box));
            return;
        case KeyMeaning::Step:
            record_.input(box, UserInput::Step,
                          [this, box, arrow] { record_.events().arrowKey(box, arrow); });
            return;
        default:
            return;
    }
}

void MemoryWindow::userClick(Ctl c) {
    if (!record_.reachable(c)) return;
    if (IsAbout(c)) {
        record_.dispatch([this, c] { record_.events().aboutClick(c); });
        return;
    }
    if (Spec(c).kind == Kind::OptionButton) {
        selectOption(c);
        return;
    }
    // The focus moves first, so the lose-focus handling of the field just left runs before the
    // click handler. Labels and frames take no focus and leave it where it is.
    if (TakesFocus(c)) record_.dispatch([this, c] { setFocus(c); });
    record_.input(c, UserInput::Press, [this, c] { record_.events().click(c); });
}

void MemoryWindow::userClickAboutBackground() {
    // The About button's reach tells whether the About window can be clicked; no control in the
    // event means its background.
    if (record_.reachable(Ctl::AboutCommand3))
        record_.dispatch([this] { record_.events().aboutClick(std::nullopt); });
}

void MemoryWindow::userSpin(Ctl spin, StepDirection half) {
    if (!record_.reachable(spin) || Spec(spin).kind != Kind::SpinButton) return;
    record_.input(spin, UserInput::Step, [this, spin, half] { record_.events().spin(spin, half); });
}

void MemoryWindow::userMouse(std::optional<Ctl> c) {
    if (c && IsAbout(*c)) return;
    record_.dispatch([this, c] { record_.events().mouseMove(c); });
}

void MemoryWindow::userTick() {
    if (const std::optional<RecalcMode> mode = record_.runningMode()) record_.tick(TimerOf(*mode));
    panels_.takeSettledSentence();
    if (record_.settled() && !panels_.speechPending()) document_.settled();
}

std::pair<int, int> MemoryWindow::selectionOf(Ctl box) const {
    // A box without the focus reports an empty selection at 0, although its own stays stored.
    if (record_.focus() != box) return {0, 0};
    return {at(box).selStart, at(box).selLength};
}

std::string MemoryWindow::windowCaption(Form f) const {
    return std::string(f == Form::Tarvik ? kMainCaption : kAboutCaption);
}

void MemoryWindow::userShortcut(MainShortcut shortcut) {
    if (record_.ended()) return;
    if (shortcut == MainShortcut::OpenPanels) {
        showPanels();
    } else {
        clipboard_ = ResultsLine(*this);
        record_.resultsCopied();
    }
}

void MemoryWindow::userPanelsType(PanelCtl box, char32_t ch) {
    if (!panels_.isOpen()) return;
    if (PanelSpec(box).kind == PanelKind::ComboBox && TypesIntoList(ch)) {
        if (typedInto_ != box) typed_.end();
        typedInto_ = box;
        // Space that starts a burst opens the list on the real window, and chooses nothing.
        if (ch == U' ' && !typed_.underway()) return;
        const std::vector<std::string> items = panels_.sheet().items(box);
        const std::vector<std::string_view> views(items.begin(), items.end());
        const std::size_t index = typed_.add(views, Utf8Encode(ch), panels_.sheet().chosen(box));
        if (panels_.choose(box, index, ChoiceWay::Typed)) record_.keepTicking();
        return;
    }
    if (PanelSpec(box).kind != PanelKind::TextBox) return;
    std::string text = panels_.sheet().text(box);
    if (ch == kBackspace) {
        const std::size_t length = TextLength(text);
        if (length > 0) text.resize(Utf8Offset(text, static_cast<int>(length) - 1));
    } else {
        text += Utf8Encode(ch);
    }
    if (panels_.edit(box, text)) record_.keepTicking();
}

void MemoryWindow::userPanelsPaste(PanelCtl box, std::string_view text) {
    // Unlike a paste in the main window, this replaces the whole text of the box.
    if (panels_.isOpen() && PanelSpec(box).kind == PanelKind::TextBox)
        if (panels_.edit(box, text)) record_.keepTicking();
}

void MemoryWindow::userPanelsChoose(PanelCtl combo, std::size_t index) {
    if (panels_.isOpen() && panels_.choose(combo, index)) record_.keepTicking();
}

void MemoryWindow::userPanelsClick(PanelCtl button) {
    if (!panels_.isOpen()) return;
    // No file dialog is answered here: a script names its files with `save`, `open` and
    // `export`, and the file buttons get "" from chooseFile.
    if (document_.command(button)) {
        record_.keepTicking();
        return;
    }
    if (button.field == PanelField::Copy || button.field == PanelField::Print) {
        // The clipboard, or the paper: the record the driver reads back.
        std::string& made = button.field == PanelField::Copy ? clipboard_ : printed_;
        document_.makeRecord(button.field, [&made](const PanelsRecord& record) {
            made = RecordText(record);
            return true;
        });
    }
    if (button.field == PanelField::Close) panels_.close();
}

std::string MemoryWindow::panelsTextOf(PanelCtl c) const {
    return panels_.shownText(c);
}

bool MemoryWindow::panelsEnabledOf(PanelCtl c) const {
    return panels_.sheet().offered(c);
}

bool MemoryWindow::panelsInvalidOf(PanelCtl box) const {
    return !panels_.sheet().problem(box).empty();
}

}  // namespace tarvik
