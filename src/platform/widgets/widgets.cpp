#include "platform/widgets/widgets.h"

#include "platform/gdi/fonts.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QLayout>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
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

// The device rows of one band of a scaled picture: fewer than the painter shares out.
constexpr int kRowsPerBand = 64;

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
    // The whole picture in each band, so the smoothing has no seams where the bands meet; the
    // clip keeps the painting to what needs it. The painter hands a fill of many device rows to
    // a pool of threads of its own; bands of fewer rows keep the painting on this thread.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal scale = DeviceScale(painter);
    const int band = std::max(1, static_cast<int>(kRowsPerBand / scale));
    const QRect clip = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : area;
    for (int top = area.top(); top <= area.bottom(); top += band) {
      const QRect rows = QRect(area.left(), top, area.width(), band) & clip;
      if (rows.isEmpty()) continue;
      painter.save();
      painter.setClipRect(rows, Qt::IntersectClip);
      painter.drawImage(area.topLeft(), surface_.Image());
      painter.restore();
    }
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

// Where a line may break without a mark: a zero-width space.
constexpr char16_t kBreak = u'\u200B';

// `text` with a zero-width space wherever a line of it, laid out `width` pixels wide in `font` on
// `device`, has to break inside a word. A label that wraps at words then breaks there too.
QString WithBreaks(const QString& text, const QFont& font, int width, const QPaintDevice& device) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QString out;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (n > 0) out += QLatin1Char('\n');
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QTextLayout layout(line, font, &device);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype done = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(std::max(width, 1));
      const qsizetype end = row.textStart() + row.textLength();
      if (end >= line.size()) break;
      out += QStringView(line).sliced(done, end - done);
      breaks.setPosition(end);
      if (!breaks.isAtBoundary()) out += QChar(kBreak);
      done = end;
    }
    layout.endLayout();
    out += QStringView(line).sliced(done);
  }
  return out;
}

// A message box that shows the whole of its text on the screen. Qt keeps a box as wide as the
// screen without counting the window's frame, and lets a word wider than the box run out past its
// right edge. Once Qt has sized the box, it is narrowed to fit on the screen frame and all, and a
// text with a word too wide for it is shown by a label of our own in the place of Qt's, with
// breaks in the long words. Qt's label, hidden, keeps the text as it was given, and so text(),
// the box's copy to the clipboard and what a report reader prints stay as they were.
class GameMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box and places it
    FitOnScreen();
  }
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);  // sizes the box again for a new layout
    if (event->type() == QEvent::LayoutRequest && isVisible()) FitOnScreen();
    return handled;
  }

 private:
  void FitOnScreen();
  // Puts a label showing `broken`, Qt's label's text with breaks, in the place of `label`.
  void ShowBroken(QLabel& label, const QString& broken);

  QLabel* broken_ = nullptr;
};

void GameMessageBox::FitOnScreen() {
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
  QScreen* screen = this->screen();
  if (!label || !screen || !layout()) return;
  const QRect available = screen->availableGeometry();
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const int width = std::min(this->width(), available.width() - frame.left() - frame.right());
  bool resize = width != this->width();
  if (!broken_) {
    // The room the text has in a box of that width.
    const int room = label->contentsRect().width() - 2 * label->margin() - (this->width() - width);
    const QString broken = WithBreaks(label->text(), label->font(), room, *label);
    if (broken != label->text()) {
      ShowBroken(*label, broken);
      resize = true;
    }
  }
  if (resize) {
    const QPoint centre = frameGeometry().center();
    QLayout& grid = *layout();
    grid.activate();
    setFixedSize(width, grid.hasHeightForWidth() ? grid.totalHeightForWidth(width)
                                                 : grid.totalMinimumSize().height());
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    QRect placed = frameGeometry();
    placed.moveCenter(centre);
    // Where Qt placed it, the narrower box about the same middle, then onto the available area.
    placed = KeptOnArea(placed, available);
    // Qt places a dialog afresh each time it is shown unless it was moved: this is no such move.
    const bool moved = testAttribute(Qt::WA_Moved);
    move(placed.topLeft());
    setAttribute(Qt::WA_Moved, moved);
  }
}

void GameMessageBox::ShowBroken(QLabel& label, const QString& broken) {
  broken_ = new QLabel(broken, this);
  broken_->setObjectName(QStringLiteral("kw_msgbox_broken_label"));
  broken_->setTextFormat(Qt::PlainText);
  broken_->setAlignment(label.alignment());
  broken_->setTextInteractionFlags(label.textInteractionFlags());
  broken_->setWordWrap(true);
  // Read out as it was given, without the breaks.
  broken_->setAccessibleName(label.text());
  delete layout()->replaceWidget(&label, broken_);
  label.hide();
  broken_->show();
}

std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& title,
                                     const QString& text, QWidget* parent) {
  std::unique_ptr<QMessageBox> box =
      std::make_unique<GameMessageBox>(icon, title, text, QMessageBox::NoButton, parent);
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

QRect KeptOnArea(QRect frame, const QRect& area) {
  frame.moveLeft(std::max(std::min(frame.left(), area.right() + 1 - frame.width()), area.left()));
  frame.moveTop(std::max(std::min(frame.top(), area.bottom() + 1 - frame.height()), area.top()));
  return frame;
}

void CentreOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  QRect frame = window.frameGeometry();
  frame.moveCenter(available.center());
  window.move(KeptOnArea(frame, available).topLeft());
}

QPoint FrameOffset(const QWidget& window) {
  // The frame's own width, not the difference of two places each rounded to whole pixels.
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins frame = handle->frameMargins();
    return QPoint(frame.left(), frame.top());
  }
  return window.geometry().topLeft() - window.frameGeometry().topLeft();
}

}  // namespace kw
