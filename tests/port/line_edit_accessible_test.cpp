/*
 * Puts questions to the accessibility interface of a QLineEdit and compares the answers with a
 * table and with the box itself. The parameterized test turns one table row into one of three
 * offset queries and checks the string and both ends of the stretch. The plain test goes the other
 * way too, changing selection and text through the interface and reading the result from the
 * widget. Both call InstallAccessibility before the first query, since Qt keeps the interface it
 * has made for an object.
 */
#include "port/screen_reader/accessibility.h"

#include <QAccessible>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace kw {
namespace {

// One question and its answer. The name becomes part of the test's name, so it must be unique and
// hold no spaces. The stretch runs from start up to but not including end; -1 for both means there
// is no such stretch.
struct StretchCase {
  const char* name;
  const char* text;
  int offset;  // -2: the caret, which is at the end
  QAccessible::TextBoundaryType boundary;
  enum { kAt, kBefore, kAfter } which;
  const char* expected;
  int start;
  int end;
};

class LineEditReading : public ::testing::TestWithParam<StretchCase> {};

// What a screen reader is told of a line edit's text around an offset, at every offset from the
// start to the end, where the caret is once a name has been typed: every question is answered,
// the end's as the last word's.
TEST_P(LineEditReading, AnswersEveryBoundaryAtEveryOffset) {
  const StretchCase& c = GetParam();
  InstallAccessibility();
  QLineEdit edit;
  edit.setText(QString::fromUtf8(c.text));
  edit.show();
  edit.selectAll();  // as Tab leaves it: the caret at the end
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
  ASSERT_NE(text, nullptr);
  // No row expects -9, so a query that leaves an end unwritten fails instead of passing by chance.
  int start = -9, end = -9;
  QString answer;
  switch (c.which) {
    case StretchCase::kAt:
      answer = text->textAtOffset(c.offset, c.boundary, &start, &end);
      break;
    case StretchCase::kBefore:
      answer = text->textBeforeOffset(c.offset, c.boundary, &start, &end);
      break;
    case StretchCase::kAfter:
      answer = text->textAfterOffset(c.offset, c.boundary, &start, &end);
      break;
  }
  EXPECT_EQ(answer, QString::fromUtf8(c.expected));
  // The ends tell apart two empty answers: 5, 5 is an empty stretch at the end of the text, -1, -1
  // is none at all.
  EXPECT_EQ(start, c.start);
  EXPECT_EQ(end, c.end);
}

// Short names that keep each row of the table below readable.
constexpr auto kAt = StretchCase::kAt;
constexpr auto kBefore = StretchCase::kBefore;
constexpr auto kAfter = StretchCase::kAfter;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;

// Offsets count the characters of the QString, not the bytes of the literal: the katakana name is
// 15 bytes in UTF-8 but ends at offset 5. In "Rafael Santi" the space is at 6 and the last word
// fills 7 to 12, so the stretch before that word is the space, 6 to 7, and not "Rafael".
INSTANTIATE_TEST_SUITE_P(
    Table, LineEditReading,
    ::testing::Values(
        // "ラファエル", five katakana: one word.
        StretchCase{"WordAtTheEnd", "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab",
                    5, kWord, kAt, "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab",
                    0, 5},
        StretchCase{"WordAtTheCaret",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", -2, kWord, kAt,
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 0, 5},
        StretchCase{"SentenceAtTheEnd",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 5, kSentence,
                    kAt, "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 0, 5},
        StretchCase{"LineAtTheEndIsTheWholeName",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 5, kLine, kAt,
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 0, 5},
        StretchCase{"NoCharacterAtTheEnd",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 5, kChar, kAt,
                    "", 5, 5},
        StretchCase{"TheCharacterBeforeTheEnd",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 5, kChar,
                    kBefore, "\xe3\x83\xab", 4, 5},
        StretchCase{"TheLastCharacter",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 4, kChar, kAt,
                    "\xe3\x83\xab", 4, 5},
        StretchCase{"NothingAfterTheLastCharacter",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 4, kChar,
                    kAfter, "", -1, -1},
        StretchCase{"NoLineBeforeTheOnlyOne",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 3, kLine,
                    kBefore, "", -1, -1},
        StretchCase{"PastTheEndIsNothing",
                    "\xe3\x83\xa9\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa8\xe3\x83\xab", 6, kWord, kAt,
                    "", -1, -1},
        // Two words: at the end, the last; before it, the space between.
        StretchCase{"TheLastOfTwoWords", "Rafael Santi", 12, kWord, kAt, "Santi", 7, 12},
        StretchCase{"BeforeTheLastWord", "Rafael Santi", 12, kWord, kBefore, " ", 6, 7},
        StretchCase{"AfterTheFirstWord", "Rafael Santi", 0, kWord, kAfter, " ", 6, 7},
        StretchCase{"AnEmptyBoxHasAnEmptyWord", "", 0, kWord, kAt, "", 0, 0}),
    [](const ::testing::TestParamInfo<StretchCase>& p) { return std::string(p.param.name); });

// The box is read, selected and edited as Qt's own line edit is.
TEST(LineEditAccessible, ReadsSelectsAndEditsAsTheBoxDoes) {
  InstallAccessibility();
  QLineEdit edit;
  edit.setText(QStringLiteral("Rafael"));
  edit.show();
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&edit);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_TRUE(box->state().editable);
  EXPECT_EQ(box->text(QAccessible::Value), "Rafael");
  QAccessibleTextInterface* text = box->textInterface();
  // The first argument is the index of the selection, and a line edit has just one. From 1 up to
  // but not including 4, "Rafael" gives "afa".
  text->setSelection(0, 1, 4);
  int start = -9, end = -9;
  text->selection(0, &start, &end);
  EXPECT_EQ(edit.selectedText(), "afa");
  EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
  EXPECT_EQ(text->selectionCount(), 1);
  // The range 0 to 6 covers all of "Rafael", so nothing of the old name is left around the new
  // one.
  box->editableTextInterface()->replaceText(0, 6, QStringLiteral("Pino"));
  EXPECT_EQ(edit.text(), "Pino");
  // The same interface pointer is used after the edit, so it must read the box's present text:
  // four characters now, with "in" at 1 to 3.
  EXPECT_EQ(text->characterCount(), 4);
  EXPECT_EQ(text->text(1, 3), "in");
  // Read-only has to hold for assistive tools as it does for typing: the insertion leaves the text
  // as it was, and the state reports why.
  edit.setReadOnly(true);
  box->editableTextInterface()->insertText(0, QStringLiteral("X"));
  EXPECT_EQ(edit.text(), "Pino");
  EXPECT_TRUE(box->state().readOnly);
}

}  // namespace
}  // namespace kw
