// A frame of the main window: a raised panel with an etched border and its caption set into
// the top of that border. The caption stays the group box's title, so that it reads back
// through QGroupBox::title().
#pragma once

#include <QGroupBox>

namespace tarvik {

class GroupFrame final : public QGroupBox {
  public:
    GroupFrame(const QString& title, QWidget* parent);

    // The caption's text rectangle in the frame's coordinates, empty without a caption. It
    // lies on the top border, at the left unless a control of the frame reaches up there: then
    // it moves right, past every control it would cover.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString shownCaption() const;
};

}  // namespace tarvik
