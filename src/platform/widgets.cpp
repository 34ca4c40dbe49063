#include "platform/widgets.h"

#include "platform/fonts.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kw {

namespace {

// The drawing area of a picture box: transparent, it lets the picture show through and hands
// clicks on it to the picture box.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* box) : QWidget(box) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
};

}  // namespace

PictureBox::PictureBox(Surface& surface, bool sunken_border, QWidget* parent)
    : QFrame(parent), surface_(surface) {
  if (sunken_border) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  setAttribute(Qt::WA_OpaquePaintEvent);
  area_ = new PictureArea(this);
  area_->setGeometry(contentsRect());
  surface_.SetRefreshHandler([this] { repaint(); });
  surface_.SetAreaRefreshHandler([this](const QRect& changed) {
    repaint(changed.translated(contentsRect().topLeft()) & contentsRect());
  });
  surface_.SetUpdateHandler([this] { update(); });
}

PictureBox::~PictureBox() {
  surface_.SetRefreshHandler({});
  surface_.SetAreaRefreshHandler({});
  surface_.SetUpdateHandler({});
}

void PictureBox::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, QColor::fromRgb(surface_.BackColor()));
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), surface_.Image());
  }
  QFrame::paintEvent(event);
}

namespace {

// A click is a left press and a left release over the same control.
void TrackPress(bool& pressed, QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed = true;
  event->accept();
}

// The second press of a double click: whether or not the window system also reported it as a
// press, the release that follows it is no click.
void TrackDoubleClick(bool& pressed, QMouseEvent* event) {
  pressed = false;
  event->accept();
}

bool TrackRelease(bool& pressed, QMouseEvent* event, const QRect& area) {
  const bool click = pressed && event->button() == Qt::LeftButton && area.contains(event->pos());
  pressed = false;
  event->accept();
  return click;
}

}  // namespace

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  area_->setGeometry(contentsRect());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  TrackPress(pressed_, event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  TrackDoubleClick(pressed_, event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  if (TrackRelease(pressed_, event, rect())) emit Click();
}

bool ClickLabel::Clickable() const {
  return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::Click));
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  TrackPress(pressed_, event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  TrackDoubleClick(pressed_, event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (TrackRelease(pressed_, event, rect())) emit Click();
}

namespace {

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  // 9 points, as the desktop the game was made for writes its messages.
  box->setFont(GameFont(kPGothic, 9));
  return box;
}

// A button without a picture of the desktop's style.
QPushButton* AddPlainButton(QMessageBox& box, const QString& caption,
                            QMessageBox::ButtonRole role) {
  QPushButton* button = box.addButton(caption, role);
  button->setIcon(QIcon());
  return button;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& title,
                                            const QString& text, QWidget* parent) {
  auto box = MakeBox(icon, title, text, parent);
  QPushButton* ok = AddPlainButton(*box, QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& title, const QString& text,
                                             bool yes_by_default, QWidget* parent) {
  auto box = MakeBox(QMessageBox::NoIcon, title, text, parent);
  QPushButton* yes = AddPlainButton(*box, QStringLiteral("はい"), QMessageBox::YesRole);
  QPushButton* no = AddPlainButton(*box, QStringLiteral("いいえ"), QMessageBox::NoRole);
  box->setDefaultButton(yes_by_default ? yes : no);
  box->setEscapeButton(no);
  return box;
}

bool IsYes(const QMessageBox& box) {
  const QAbstractButton* clicked = box.clickedButton();
  return clicked && box.buttonRole(const_cast<QAbstractButton*>(clicked)) == QMessageBox::YesRole;
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace kw
