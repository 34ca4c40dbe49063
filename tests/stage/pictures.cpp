/*
 * Builds picture files in memory for the tests and compares painted pixels with expected ones. A
 * GIF is put together by hand from a colour table, one frame and uncompressed LZW codes, while
 * other formats go to Qt's writer. The encoders report failure as empty bytes, which the fixture
 * turns into a test failure instead of writing a file. The fixture also keeps the one game window
 * that a test uses.
 */
#include "stage/pictures.h"

#include <QBuffer>
#include <QImageWriter>

#include <map>

namespace kw::test {

namespace {

// Low byte first, as GIF stores its numbers; anything above 65535 loses its upper bits.
void PutLe16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

// LZW codes of 9 bits written least significant bit first, as GIF packs them.
class CodeWriter {
 public:
  // At most 7 bits wait between calls, so 16 is the most the buffer holds. Code 256 writes byte 0
  // and leaves a single 1 bit; code 5 then makes 1 | 5 << 1 = 11, writes that byte and leaves 2
  // bits.
  void Put(int code) {
    buffer_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += 9;
    while (bits_ >= 8) {
      bytes_.append(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  // Pads the last byte with zero bits. It does not reset the writer, so it must be the last call.
  QByteArray Finish() {
    if (bits_ > 0) bytes_.append(static_cast<char>(buffer_ & 0xFF));
    return bytes_;
  }

 private:
  QByteArray bytes_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
};

}  // namespace

QByteArray EncodeGif(const QImage& image) {
  // The corner pixel serves as background because it is a colour of the image already and takes no
  // extra table entry; the image must therefore not be empty.
  return EncodeGifOnScreen(image, image.size(), {0, 0}, image.pixel(0, 0));
}

QByteArray EncodeGifOnScreen(const QImage& image, QSize screen, QPoint at, QRgb background) {
  // The map gives a colour's index and the list gives the colour at an index. The background goes
  // in first because the header names colour 0 as background. Alpha is forced opaque, so it never
  // splits a colour in two.
  std::map<QRgb, int> palette{{background | 0xFF000000u, 0}};
  std::vector<QRgb> colours{background | 0xFF000000u};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) | 0xFF000000u;
      // Only a new colour is inserted, with the list's current length as its index, which keeps
      // map and list in step.
      if (palette.emplace(c, static_cast<int>(colours.size())).second) colours.push_back(c);
    }
  if (colours.size() > 256) return {};

  QByteArray out("GIF89a");
  PutLe16(out, screen.width());
  PutLe16(out, screen.height());
  out.append(static_cast<char>(0xF7));  // a global table of 256 colours
  out.append('\0');                     // the background is colour 0
  out.append('\0');
  // The header promises 256 entries, so unused ones are filled with black.
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < static_cast<int>(colours.size()) ? colours[i] : 0;
    out.append(static_cast<char>(qRed(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qBlue(c)));
  }
  out.append(',');
  PutLe16(out, at.x());
  PutLe16(out, at.y());
  PutLe16(out, image.width());
  PutLe16(out, image.height());
  out.append('\0');
  out.append(static_cast<char>(8));  // minimum code size: codes stay 9 bits wide

  // Every code is a literal; a clear code before the table could grow past 9 bits keeps the
  // code width fixed, so no compression is needed.
  constexpr int kClear = 256;
  constexpr int kEnd = 257;
  CodeWriter codes;
  int since_clear = 0;
  codes.Put(kClear);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // A decoder adds at most one table entry per code, starting at 258. After 200 codes it is
      // still below 512, where codes would grow to 10 bits.
      if (since_clear == 200) {
        codes.Put(kClear);
        since_clear = 0;
      }
      codes.Put(palette[image.pixel(x, y) | 0xFF000000u]);
      ++since_clear;
    }
  codes.Put(kEnd);
  const QByteArray data = codes.Finish();
  // Each block starts with its length in one byte, so 600 bytes go out as 255, 255 and 90. The
  // zero length after the loop ends the data.
  for (qsizetype i = 0; i < data.size(); i += 255) {
    const QByteArray block = data.mid(i, 255);
    out.append(static_cast<char>(block.size()));
    out.append(block);
  }
  out.append('\0');
  out.append(';');
  return out;
}

QByteArray EncodePicture(const QImage& image, const char* format) {
  if (qstrcmp(format, "gif") == 0) return EncodeGif(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (qstrcmp(format, "jpg") == 0) writer.setQuality(95);
  if (!writer.write(image)) return {};
  return bytes;
}

::testing::AssertionResult RegionIs(const QImage& image, const QRect& area,
                                    const std::function<QRgb(int, int)>& expected, int tolerance) {
  // QRect's bottom and right are the last row and column inside the area, hence the <=. Alpha is
  // not compared.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb got = image.pixel(x, y);
      const QRgb want = expected(x, y);
      if (std::abs(qRed(got) - qRed(want)) > tolerance ||
          std::abs(qGreen(got) - qGreen(want)) > tolerance ||
          std::abs(qBlue(got) - qBlue(want)) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << (got & 0xFFFFFF)
               << ", expected " << (want & 0xFFFFFF);
    }
  return ::testing::AssertionSuccess();
}

void StageFixture::WritePicture(const QString& name, const QImage& image, const char* format) {
  const QByteArray bytes = EncodePicture(image, format);
  // A failed ASSERT leaves only this function; the calling test runs on without the file.
  ASSERT_FALSE(bytes.isEmpty()) << format;
  WriteData(QStringLiteral("img/") + name, bytes);
}

Form1& StageFixture::Window() {
  // Created at the first call, so a test can write its files beforehand; later calls return the
  // same window.
  if (!window_) {
    window_ = std::make_unique<Form1>(game);
    window_->show();
  }
  return *window_;
}

}  // namespace kw::test
