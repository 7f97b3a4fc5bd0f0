// What both bindings keep the same way for the window of the fault current at the panels:
// whether it is open and where (beside the main window when it opens, in twips), the sheet
// that holds its inputs and results, the main window it reads, and when a screen reader is
// told the results (by the settle rule both windows follow, counted in the main window's
// ticks). Its study as a document (the file, open, save, recovery) is StudyDocument's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/placement.h"
#include "logic/layout.h"
#include "logic/main_figures.h"
#include "logic/panels_sheet.h"
#include "study/study.h"
#include "ui/settle_rule.h"

namespace tarvik {

struct PanelsGeometry {
    int left = 0, top = 0, width = kPanelsWidth, height = kPanelsHeight;
};

// The places on the screen of the main window's text boxes that a window of `main`'s outer
// size shows, for a main window at `main` (twips): what a window opened beside it should not
// cover.
std::vector<Area> MainInputPlaces(const Area& main);

// The panels window's tab order for `points` points: its boxes and combo boxes along the rows
// in the table's order, then its buttons (labels take no focus).
std::vector<PanelCtl> PanelsTabOrder(int points);

// How the user chose a combo box's item: stepped on the closed box (Up, Down, Home, End, the
// wheel), typed into it, or taken in its open list (Return, a click).
enum class ChoiceWay : std::uint8_t { Stepped, Typed, FromList };

// Whether the window says a choice's new item: only a stepped one, of which a screen reader
// says nothing itself; it reads a typed item and the items of the open list.
constexpr bool ChoiceSaid(ChoiceWay way) {
    return way == ChoiceWay::Stepped;
}

class PanelsState {
  public:
    // The sheet's figures dated by the local date (TodayIso).
    PanelsState();
    // Where the date of calculation is read when the figures change, in place of the local
    // date: a test moves it.
    void dateBy(std::function<std::string()> today);
    // The study's figures as they stand keep their date of calculation: a return to them takes
    // it again (the study was saved, or a new one begun).
    void keepDate() { sheet_.keepDate(); }

    // Where the window reads the main window's transformer when the user takes it.
    void readFrom(std::function<MainFigures()> figures) { figures_ = std::move(figures); }

    // Opens the window beside the main window at `main` on a screen of the given twips (see
    // PlaceBeside); false when it was open already (it only comes to the front).
    bool open(const Area& main, int screenWidth, int screenHeight);
    void close();
    bool isOpen() const { return open_; }
    const PanelsGeometry& geometry() const { return geometry_; }

    // The main window's transformer becomes the study's source: an input of the user's, or
    // quietly (a new study starting from it).
    void takeFromMain(bool asInput);

    // The list of points, as the user changes it: a point at the end, a point removed (its
    // points then fed from its feeder), a point moved up or down one place (refused, with the
    // reason, when it would list a point above its feeder).
    bool addPoint();
    void removePoint(int point);
    Result<void> movePoint(int point, int by);

    // What the window shows in `c`: a box's text, a combo box's chosen item, a caption.
    std::string shownText(PanelCtl c) const;

    const PanelsSheet& sheet() const { return sheet_; }

    // The name a screen reader calls `c` by: a point's results by the point's own name, as
    // the sentences say it ("Service fault current"); every other control as the table
    // names it ("Point 1 length in feet").
    std::string spokenName(PanelCtl c) const;
    // What a point's name box says of the point once its name is read: its kind, what feeds
    // it as its "Fed from" box shows it, and its results as they are said ("transformer, fed
    // from 1. MSB. T1: 5,514 A, with motors 5,723 A, needs 10 kA."); so the whole row is heard
    // from its first stop.
    std::string pointWords(int point) const;

    // The user's edits and choices; false for one that leaves the box or the choice as it was,
    // or is made in a control the sheet does not offer now, which is no input (a followed
    // choice's item chosen is one: it no longer follows). What the window showed before the
    // first of them is kept until their results are said.
    // A choice stepped on a closed combo box (Up, Down, the wheel) says its new item at once
    // ("3/0 AWG"): a screen reader says nothing of it itself. It becomes the last sentence
    // said, which the binding passes on. One typed into the closed box, or taken in its open
    // list, a screen reader reads itself: the window says nothing of it (ChoiceSaid).
    bool edit(PanelCtl box, std::string_view text);
    bool choose(PanelCtl combo, std::size_t index, ChoiceWay way = ChoiceWay::Stepped);

    // One tick of the main window: the sentence to say once the results of
    // the last inputs have settled, what changed since before them ("" for nothing, and ""
    // on every other tick). The last sentence said stays readable.
    std::string takeSettledSentence();
    const std::string& lastSaid() const { return lastSaid_; }
    // Says what Copy record or Print made ("Record copied, 3 points"); it becomes the last
    // sentence said, which the binding passes on.
    const std::string& sayRecordMade(bool printed);
    // Gives the window a study's inputs, each as an edit or a choice of the user's would; a
    // secondary the study leaves to the voltage follows it again.
    void put(const Study& study);

    // What a file command did ("Saved warehouse.tarvik"); it becomes the last sentence said,
    // which the binding passes on.
    const std::string& say(std::string sentence);
    // A study was just given to the window whole (opened): what it did is the last sentence
    // at once, and the sentence said once its results settle is `heading` with the study's
    // points that fail or are over 3 % (SpokenStudySummary) instead of every point it
    // changed. Said then, once the window has been shown and has settled, it is heard also
    // when the window opens with the study.
    void sayWhenSettled(std::string heading);

    // Results still waiting for their quiet ticks before they are said.
    bool speechPending() const { return settle_.pending(); }

    // The record of the calculation, dated with its date of calculation.
    std::string datedRecord() const { return sheet_.datedRecord(sheet_.calculatedOn()); }
    // Today's local date, YYYY-MM-DD.
    static std::string TodayIso();

  private:
    void inputComing();

    PanelsSheet sheet_;
    std::function<MainFigures()> figures_;
    PanelsGeometry geometry_;
    PanelsReadout before_;  // what the window showed before the inputs still to be said
    SettleCount settle_;
    std::string lastSaid_;
    std::string summaryHeading_;  // an opened study's, until its settled sentence is said
    bool open_ = false;
};

}  // namespace tarvik
