/*
 * Checks one message payload by letting the game's own splitter take it apart and then measuring
 * the fields it gives. CheckMessage turns a failure of the splitter into one error and stops;
 * otherwise it works out the column where each field begins and passes each row after the
 * speaker's field to CheckRow. CheckRow measures the row with each hero name and tells the
 * Reporter what overflows or is cut. The catch blocks need run-time errors to be thrown as
 * CaughtError, which main arranges with CatchRunTimeErrors before it checks anything.
 */
#include "check/message_checks.h"

#include "platform/caught_error.h"
#include "platform/runtime_error.h"
#include "scenario/message_window.h"
#include "settings/numbers.h"
#include "settings/story.h"
#include "stage/stage.h"

#include <optional>
#include <vector>

namespace kw::check {

namespace {

// "cell" or "cells".
QString Cells(int n) {
  return QString::number(n) + (n == 1 ? QStringLiteral(" cell") : QStringLiteral(" cells"));
}

// The column of the first character of `field` that does not show whole with `name`.
int FirstCutColumn(QStringView field, const QString& name, int column) {
  // Counts a hero mark as wide as the name, so a name that straddles the edge is placed at its
  // mark. With 35 whole cells, 33 plain characters and then the mark for a five-character name
  // reach 38 at the mark, and column + 33 is returned. A field that fits gives the column just
  // past its end.
  int cells = 0;
  for (qsizetype j = 0; j < field.size(); ++j) {
    cells += field[j] == kHeroMark ? static_cast<int>(name.size()) : 1;
    if (cells > MessageGrid::kWholeCells) return column + static_cast<int>(j);
  }
  return column + static_cast<int>(field.size());
}

// `row` counts from 1, and `column` is where the row's field begins in the scenario line. A row
// gets one report at most: an overflow error returns before the cut is looked at.
void CheckRow(int row, QStringView field, int column, const QStringList& hero_names,
              Reporter& report) {
  const bool named = field.contains(kHeroMark);
  // A row without the mark reads the same whatever the hero is called.
  static const QStringList kDefaultNameOnly{kDefaultHeroName};
  const QStringList& names = named ? hero_names : kDefaultNameOnly;
  std::vector<int> widths;
  widths.reserve(static_cast<size_t>(names.size()));
  for (const QString& name : names) {
    const int cells =
        static_cast<int>(named ? WithHeroName(field.toString(), name).size() : field.size());
    // Stored before the empty row is skipped, so that widths[i] always belongs to names[i]; the
    // wording below indexes both.
    widths.push_back(cells);
    if (cells == 0) continue;
    // The typewriter works out each character's place in 16 bits.
    try {
      // Called only for the error it raises; the product is dropped. The first row lies at 0,
      // hence row - 1.
      Mul16(MessageGrid::kRowHeight, row - 1);
    } catch (const CaughtError&) {
      report.Error(column, "message-overflow",
                   QStringLiteral("line %1 of the message lies so low that the typewriter's row "
                                  "overflows 16 bits")
                       .arg(row));
      return;
    }
    try {
      Mul16(MessageGrid::kCellWidth, cells);
    } catch (const CaughtError&) {
      report.Error(
          column, "message-overflow",
          Words::Format(
              u"line %1 of the message is %2 long: the typewriter's place in the "
              u"row overflows 16 bits%3",
              {QString::number(row), Cells(cells),
               named ? QStringLiteral(" with the name ") + Words::Theirs(name) : Words()}));
      return;
    }
  }
  const int whole = MessageGrid::kWholeCells;
  // Above zero, the cells lost with name i; zero or less means that the row fits.
  auto cut = [&](size_t i) { return widths[i] - whole; };
  std::optional<size_t> first;
  for (size_t i = 0; i < widths.size(); ++i)
    if (cut(i) > 0 && !first) first = i;
  if (!first) return;

  Words message;
  if (!named) {
    message = QStringLiteral("line %1 of the message is cut by %2 (%3 wide; %4 show)")
                  .arg(row)
                  .arg(Cells(cut(0)))
                  .arg(widths[0])
                  .arg(whole);
  } else {
    Words parts;
    for (size_t i = 0; i < widths.size(); ++i) {
      const Words with = (i == 0 ? QStringLiteral("with the name ") : QStringLiteral("with ")) +
                         Words::Theirs(names[i]);
      const QString wide = QString::number(widths[i]);
      // "is cut by 8 cells with the name ラファエル (43 wide) and by 6 with ミナト (41 wide)"
      const bool again = i > 0 && cut(i - 1) > 0;
      // The verb is left out only when the name just before was cut too. After a name that fits it
      // is said again: "fits with the name A (34 wide) and is cut by 1 cell with B (36 wide)".
      if (i > 0) parts += QStringLiteral(" and ");
      if (cut(i) <= 0)
        parts += Words::Format(u"fits %1 (%2 wide)", {with, wide});
      else if (again)
        parts += Words::Format(u"by %1 %2 (%3 wide)", {QString::number(cut(i)), with, wide});
      else
        parts += Words::Format(u"is cut by %1 %2 (%3 wide)", {Cells(cut(i)), with, wide});
    }
    message = Words::Format(u"line %1 of the message %2; %3 show",
                            {QString::number(row), parts, Cells(whole)});
  }
  // One warning speaks for all the names, but it has one column: that of the first name that cuts
  // the row.
  report.Warning(FirstCutColumn(field, names[*first], column), "row-cut", message);
}

}  // namespace

void CheckMessage(const QString& payload, int at, const QStringList& hero_names, Reporter& report) {
  MessageInPlace parts;
  try {
    parts = TakeApartMessageInPlace(payload);
  } catch (const CaughtError& e) {
    // Emptiness is tested on the payload itself, before the kind of error is used to tell a bad
    // digit from a payload that ends too soon.
    if (payload.isEmpty())
      report.Error(at, "payload-too-short",
                   QStringLiteral("the message is empty: a balloon position, a separator and the "
                                  "speaker must follow"));
    else if (e.report.kind == ErrorKind::TypeMismatch)
      report.Error(at, "not-a-number",
                   Words::Format(u"the balloon position %1 is not a digit",
                                 {Quoted(Words::Theirs(payload.left(1)))}));
    else
      report.Error(
          at + 1, "payload-too-short",
          QStringLiteral("the message ends after its balloon position: a separator and the "
                         "speaker must follow"));
    return;
  }
  if (parts.fields.isEmpty()) {
    report.Error(
        at + 2, "payload-too-short",
        QStringLiteral("the message ends after its separator: the speaker's field is missing"));
    return;
  }
  // Only a warning, so the rows are still checked.
  if (parts.balloon < 1 || parts.balloon > Stage::kSlots)
    report.Warning(
        at, "balloon-off-stage",
        QStringLiteral("balloon position %1 puts the marker off the stage: 1, 2 and 3 are "
                       "the left, middle and right character")
            .arg(parts.balloon));

  // The position and the separator take one character each. With `at` 3 and the fields "AB" and
  // "Hello", the speaker begins at column 5 and row 1 at 5 + 2 + 1 = 8, the 1 being the separator
  // between fields.
  int column = at + 2;  // of the speaker's field
  std::vector<int> columns;
  for (const QStringView field : parts.fields) {
    columns.push_back(column);
    column += static_cast<int>(field.size()) + 1;
  }
  // Field 0 is the speaker's, so field and column indexes equal row numbers; a speaker alone gives
  // no rows.
  const int rows = static_cast<int>(parts.fields.size()) - 1;
  for (int row = 1; row <= rows; ++row)
    CheckRow(row, parts.fields[row], columns[row], hero_names, report);
  // Placed at the first row that does not show whole. `columns` has rows + 1 entries, so that
  // index exists whenever this condition holds.
  if (rows > MessageGrid::kWholeRows)
    report.Warning(columns[MessageGrid::kWholeRows + 1], "rows-cut",
                   QStringLiteral("the message has %1 lines, %2 past the %3 rows that show whole")
                       .arg(rows)
                       .arg(rows - MessageGrid::kWholeRows)
                       .arg(MessageGrid::kWholeRows));
}

}  // namespace kw::check
