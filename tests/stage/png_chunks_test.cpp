#include "platform/gdi/surface.h"
#include "platform/pictures/picture.h"
#include "stage/pictures.h"
#include "support/address_space.h"

namespace kw::test {
namespace {

class PngChunksTest : public StageFixture {
 protected:
  NativePath Written(const QString& name, const QByteArray& bytes) {
    WriteData("img/" + name, bytes);
    return *game.sys.data.Find(QStringLiteral("img"), name);
  }
};

QRgb Checker(int x, int y) {
  return (x + y) % 2 ? qRgb(200, 40, 10) : qRgb(10, 60, 220);
}

// A chunk as a PNG file holds it; its checksum is left zero, which the decoder only warns about
// for an ancillary chunk.
QByteArray Chunk(const char* type, quint32 declared, const QByteArray& data) {
  QByteArray chunk;
  for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>(declared >> shift & 0xff);
  chunk += QByteArray(type, 4) + data + QByteArray(4, '\0');
  return chunk;
}

// The chunks inserted right after the header chunk (the signature's 8 bytes and IHDR's 25).
QByteArray WithChunks(const QByteArray& png, const QByteArray& chunks) {
  return png.left(33) + chunks + png.mid(33);
}

TEST_F(PngChunksTest, TextAndProfileChunksAreLeftOutAndThePixelsReadAsWithout) {
  const QImage image = MakeImage(3, 2, Checker);
  const QByteArray png =
      WithChunks(PictureFile(image, "png"), Chunk("tEXt", 9, QByteArray("Title\0Far", 9)) +
                                                Chunk("iCCP", 3, "abc") + Chunk("teST", 1, "x"));
  Surface surface(5, 4, qRgb(255, 255, 255));
  surface.SetPicture(ReadPicture(Written("text", png)));
  EXPECT_EQ(surface.Picture().Type(), PictureObject::kBitmap);
  EXPECT_TRUE(RegionIs(surface.Image(), {0, 0, 5, 4}, [&](int x, int y) {
    return x < 3 && y < 2 ? image.pixel(x, y) : qRgb(255, 255, 255);
  }));
}

using PngChunksDeathTest = PngChunksTest;

// A 260-byte file whose second text chunk declared 1,543,503,909 bytes made the decoder ask for
// all of them at once. A chunk can never be longer than the rest of its file: such a file is no
// readable picture, and reading it asks for no more than the file's own size.
TEST_F(PngChunksDeathTest, AChunkLongerThanTheRestOfTheFileIsUnreadableAndCostsNothing) {
  if (!AddressSpaceCanBeLimited()) GTEST_SKIP() << "AddressSanitizer reserves the address space";
  const QByteArray png = PictureFile(MakeImage(3, 2, Checker), "png");
  const QByteArray text = Chunk("tEXt", 5, QByteArray("a\0bcd", 5));
  struct Case {
    const char* type;
    quint32 declared;
  };
  for (const Case& c :
       {Case{"tEXt", 1543503909u}, Case{"zTXt", 0x7fffffffu}, Case{"iTXt", 0x7fffffffu},
        Case{"sPLT", 0x7fffffffu}, Case{"iCCP", 0x7fffffffu}, Case{"IDAT", 0x7fffffffu}}) {
    const NativePath path =
        Written("bomb", WithChunks(png, text + Chunk(c.type, c.declared, "tail")));
    EXPECT_EXIT(
        {
          const size_t before = PeakAddressSpace();
          const bool read = ReadPicture(path) != nullptr;
          const size_t grown = (PeakAddressSpace() - before) / kMiB;
          std::fprintf(stderr, "read %d, grown %zu MiB\n", read, grown);
          std::_Exit(!read && grown < 64 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.type;
  }
}

}  // namespace
}  // namespace kw::test
