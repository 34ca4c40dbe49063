#include "platform/widgets.h"

#include "platform/fonts.h"

#include <QGraphicsProxyWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <cmath>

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

namespace {

// How many pixels of the device one pixel of the widget covers: more than 1 on a high-density
// screen or in a view that enlarges the window.
qreal DeviceScale(const QPainter& painter) {
  const QTransform device = painter.deviceTransform();
  return std::sqrt(std::abs(device.determinant())) * painter.device()->devicePixelRatio();
}

}  // namespace

void PictureBox::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, QColor::fromRgb(surface_.BackColor()));
    painter.setClipRect(area);
    // A surface nothing has been drawn into yet is shown as what it holds, without making it.
    if (!surface_.Made())
      painter.fillRect(QRect(area.topLeft(), QSize(surface_.Width(), surface_.Height())),
                       QColor::fromRgb(surface_.Blank()));
    else if (std::abs(DeviceScale(painter) - 1) < 1e-6)
      painter.drawImage(area.topLeft(), surface_.Image());
    else
      PaintScaled(painter, area);
  }
  QFrame::paintEvent(event);
}

void PictureBox::PaintScaled(QPainter& painter, const QRect& area) {
  if (!surface_.HoldsOnlyText()) {
    // The whole picture at once, so the smoothing has no seams where parts were drawn; the clip
    // keeps the painting to what needs it.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area.topLeft(), surface_.Image());
    return;
  }
  // Text on the back colour: the characters are drawn again at the device's resolution, each in
  // the rectangle it was drawn into, rather than enlarged from the surface's pixels.
  for (const Surface::DrawnText& text : surface_.DrawnTexts()) {
    const QRect rect = text.rect.translated(area.topLeft());
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setFont(text.font);
    painter.setPen(QColor::fromRgb(text.color));
    const int flags = Qt::AlignLeft | Qt::AlignTop | (text.mnemonic ? Qt::TextShowMnemonic : 0);
    painter.drawText(QRect(rect.topLeft(), QSize(4096, 4096)), flags, text.text);
    painter.restore();
  }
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
  const QRect available = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(available.center());
  // One larger than the screen keeps its top-left corner, and so its title bar, on the screen.
  frame.moveTopLeft(
      QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
  window.move(frame.topLeft());
}

namespace {
constexpr char kFrameOffsetProperty[] = "kw_frame_offset";
}  // namespace

QPoint FrameOffset(const QWidget& window) {
  const QVariant given = window.property(kFrameOffsetProperty);
  if (given.isValid()) return given.toPoint();
  // The frame's own width, not the difference of two places each rounded to whole pixels.
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins frame = handle->frameMargins();
    return QPoint(frame.left(), frame.top());
  }
  return window.geometry().topLeft() - window.frameGeometry().topLeft();
}

void SetFrameOffset(QWidget& window, QPoint offset) {
  window.setProperty(kFrameOffsetProperty, offset);
}

}  // namespace kw
