#pragma once

#include "platform/gdi/gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace kw {

class PictureObject;

// A persistent offscreen raster with its own back colour that keeps what is drawn into it: the
// stage, its layers, the character pictures and the message text surface. Its pixels are made
// when it is first drawn into or read, filled as it stands by then, so a layer the play never
// uses costs no memory.
class Surface {
 public:
  Surface(int width, int height, QRgb back_color);
  ~Surface();
  // The device context draws into the image itself, so a surface stays where it was made.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  QImage& Image() {
    Make();
    return image_;
  }
  const QImage& Image() const {
    Make();
    return image_;
  }
  // Whether the pixels have been made, or a loaded picture waits to be drawn into them; until
  // then the surface is all of Blank().
  bool Made() const { return !image_.isNull() || picture_pending_; }
  QRgb Blank() const { return blank_; }

  QRgb BackColor() const { return back_color_; }
  void SetBackColor(QRgb color) { back_color_ = color; }
  // Fills the whole surface with its back colour.
  void Cls();
  // Shows what was drawn on the screen at once (when the surface is shown at all).
  void Refresh();
  void SetRefreshHandler(std::function<void()> handler) { on_refresh_ = std::move(handler); }
  // Shows at once what was drawn in `changed` alone, where the view can bring a part to the
  // screen; otherwise the whole surface.
  void Refresh(const QRect& changed);
  void SetAreaRefreshHandler(std::function<void(const QRect&)> handler) {
    on_refresh_area_ = std::move(handler);
  }
  // Has what was drawn shown at the next repaint, when events are next processed.
  void Update();
  void SetUpdateHandler(std::function<void()> handler) { on_update_ = std::move(handler); }

  // The device context that draws into the image; the raster calls reach the surface through it.
  gdi::HDC hDC() const {
    Make();
    // What the raster calls draw is no text a finer view could draw again.
    holds_only_text_ = false;
    return hdc_;
  }

  // The font and fore colour that text drawn into the surface uses.
  QFont font;
  QRgb fore_color = qRgb(0, 0, 0);

  // Whether a loaded picture is drawn into the image only when the image is first read or drawn
  // on, rather than at once. For a surface whose picture object is what is painted elsewhere
  // (the hidden sprite boxes), so its image may never be made. The picture object must then
  // stay as it was loaded until the image is read.
  bool draws_picture_when_read = false;

  // The picture object last loaded into the surface; none until a picture is loaded.
  std::shared_ptr<PictureObject> picture;
  // The picture as the drawing code reads it: an empty picture (kind none) when none was loaded.
  const PictureObject& Picture() const;
  // Loads a picture: the image becomes the back colour with the picture at its own size at the
  // top-left, cut at the edges, and the surface keeps the picture object.
  void SetPicture(std::shared_ptr<PictureObject> loaded);

  // The texts drawn into the surface since it was last cleared, so that a view with finer pixels
  // than the surface can draw the same characters at its own resolution in the same places while
  // the image keeps its own pixels. Only a surface that holds its back colour and these texts can
  // be drawn that way; a loaded picture ends the record until the next Cls.
  struct DrawnText {
    QString text;
    QRect rect;  // drawn from its top-left, clipped to it
    QFont font;
    QRgb color = 0;
    bool mnemonic = false;  // "&" marks the next character instead of being drawn
  };
  bool HoldsOnlyText() const { return holds_only_text_; }
  const std::vector<DrawnText>& DrawnTexts() const { return drawn_texts_; }
  void AddDrawnText(DrawnText text);

 private:
  void Make() const;

  int width_;
  int height_;
  mutable QImage image_;
  // A picture loaded and not drawn into the image yet (SetPicture).
  mutable bool picture_pending_ = false;
  QRgb back_color_;
  QRgb blank_;  // what a surface not yet made holds everywhere
  std::function<void()> on_refresh_;
  std::function<void(const QRect&)> on_refresh_area_;
  std::function<void()> on_update_;
  mutable gdi::HDC hdc_ = nullptr;
  mutable bool holds_only_text_ = true;
  std::vector<DrawnText> drawn_texts_;
};

}  // namespace kw
