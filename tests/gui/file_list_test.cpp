// The file list's entries that wait for their sizes: completed once, on the first read, and put in the very
// order their whole rows would give.
#include "gui/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {
namespace {

// Completes an entry with the size kept for its key, appending the size to the row, and counts the keys it
// completed.
class SizeBook : public EntryCompletion {
 public:
  explicit SizeBook(std::map<std::size_t, int32_t> sizes) : sizes_(std::move(sizes)) {}
  void Complete(FileListEntry& entry, std::size_t key) const override {
    ++completed[key];
    entry.size = sizes_.at(key);
    entry.row = entry.row.str() + std::to_string(entry.size);
  }
  mutable std::map<std::size_t, int> completed;

 private:
  std::map<std::size_t, int32_t> sizes_;
};

FileListEntry Entry(std::string_view name, std::string_view extension, int32_t size, std::string_view row) {
  FileListEntry entry;
  entry.name = name;
  entry.extension = extension;
  entry.size = size;
  entry.row = row;
  return entry;
}

TEST(FileListTable, AWaitingEntryIsCompletedOnceWhenFirstRead) {
  const auto book = std::make_shared<SizeBook>(std::map<std::size_t, int32_t>{{7, 1234}});
  FileListTable list(3);
  list.PutWaiting(1, "F", ".X", "F  .X ", book, 7);
  EXPECT_EQ(list.Peek(1).row, "F  .X ");
  EXPECT_EQ(list.Peek(1).size, 0) << "a waiting file is still a file";
  EXPECT_TRUE(book->completed.empty()) << "peeking looks nothing up";

  const FileListTable& read_only = list;
  EXPECT_EQ(read_only[1].row, "F  .X 1234");
  EXPECT_EQ(list[1].size, 1234);
  EXPECT_EQ(book->completed[7], 1);

  // An entry put in whole, or put over a waiting one, is never completed.
  list.PutWaiting(2, "F", ".X", "G  .X ", book, 7);
  list.Put(2, Entry("F", ".X", 0, "H  .X 5"));
  EXPECT_EQ(list[2].row, "H  .X 5");
  list.PutWaiting(0, "F", ".X", "I  .X ", book, 7);
  list.Clear();
  EXPECT_TRUE(list[0].row.empty());
  EXPECT_EQ(book->completed[7], 1);
}

TEST(FileListTable, SortByRowGivesTheOrderOfTheWholeRows) {
  // Waiting rows are known up to their sizes; two of them start alike, so only their sizes can tell them
  // apart, and by bytes "10" comes before "9".
  struct Row {
    const char* start;
    int32_t size;  // negative: put in whole, the row being just its start
  };
  const Row rows[] = {
      {"GAME    .ROM ", 9}, {" (ZOO)", -1},       {"GAME    .ROM ", 10}, {"AAA     .ROM ", 3},
      {"  C:", -1},         {"GAME         ", 1}, {" (..)", -1},         {"GAMES   .ROM ", 77},
  };
  std::map<std::size_t, int32_t> sizes;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    sizes[i] = rows[i].size;
  }
  const auto book = std::make_shared<SizeBook>(sizes);
  FileListTable list(std::size(rows) + 1);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    if (rows[i].size < 0) {
      list.Put(i, Entry("D", "DIR", -1, rows[i].start));
      expected.push_back(rows[i].start);
    } else {
      list.PutWaiting(i, "F", ".X", rows[i].start, book, i);
      expected.push_back(rows[i].start + std::to_string(rows[i].size));
    }
  }
  list.Put(std::size(rows), Entry("LAST", "", 0, "0 past the count"));
  std::sort(expected.begin(), expected.end());

  list.SortByRow(std::size(rows));
  EXPECT_EQ(book->completed, (std::map<std::size_t, int>{{0, 1}, {2, 1}}))
      << "only the two rows that start alike were completed to sort them";
  std::vector<std::string> sorted;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    sorted.push_back(list[i].row.str());
  }
  EXPECT_EQ(sorted, expected);
  EXPECT_EQ(list[std::size(rows)].row, "0 past the count");
}

// A part of the list sorted on its own: the entries before and after it stay where they are, and the
// cycles that move the part's entries round never reach outside it.
TEST(FileListTable, SortByRowOfAPart) {
  const char* rows[] = {"Z before", "D", "B", "E", "A", "C", "0 after"};
  FileListTable list(std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    list.Put(i, Entry("F", ".X", 0, rows[i]));
  }
  list.SortByRow(1, 6);
  std::vector<std::string> sorted;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    sorted.push_back(list[i].row.str());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"Z before", "A", "B", "C", "D", "E", "0 after"}));
  list.SortByRow(3, 3);   // an empty part
  list.SortByRow(4, 99);  // a part past the end stops at it
  EXPECT_EQ(list[3].row, "C");
  EXPECT_EQ(list[4].row, "0 after");
  EXPECT_EQ(list[6].row, "E");
}

// The sort compares the rows' first bytes before it goes through the rows themselves, and looks first
// whether the rows came in order already: rows that test both, against the order of the whole rows.
TEST(FileListTable, SortByRowOrdersByEveryByte) {
  using namespace std::string_view_literals;
  struct Row {
    std::string_view start;
    int32_t size;  // negative: put in whole, the row being just its start
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::map<std::size_t, int> completed;  // the rows completed to sort them, by their places as put in
  };
  const Case cases[] = {
      {"in order but for two that start alike, which only their sizes tell apart",
       {{"  C:", -1}, {" (GAMES)", -1}, {"GAME    .ROM ", 9}, {"GAME    .ROM ", 10}, {"ZORK    .ROM ", 1}},
       {{2, 1}, {3, 1}}},
      {"whole rows alike over their first sixteen bytes",
       {{"  D:   <LABEL-NAME-1>", -1}, {"  D:   <LABEL-NAME-0>", -1}, {"  D:   <LABEL-NAME->", -1}},
       {}},
      {"bytes above 127 after the others",
       {{" (CAF\xc3\xa9)", -1}, {" (CAFE)", -1}, {" (CAF\x7f)", -1}, {"\xff", -1}, {"ZORK    .ROM ", 1}},
       {}},
      {"whole rows that are the start of others, and a zero byte",
       {{"ABC", -1}, {"AB", -1}, {"A\0B"sv, -1}, {"A", -1}, {"A\0"sv, -1}},
       {}},
      {"a waiting row and a whole one that it is the start of",
       {{"GAME    .ROM 5", -1}, {"GAME    .ROM ", 40}, {"GAME    .ROM", -1}},
       {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::size_t, int32_t> sizes;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      sizes[i] = c.rows[i].size;
    }
    const auto book = std::make_shared<SizeBook>(sizes);
    FileListTable list(c.rows.size());
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      if (c.rows[i].size < 0) {
        list.Put(i, Entry("D", "DIR", -1, c.rows[i].start));
        expected.emplace_back(c.rows[i].start);
      } else {
        list.PutWaiting(i, "F", ".X", c.rows[i].start, book, i);
        expected.push_back(std::string(c.rows[i].start) + std::to_string(c.rows[i].size));
      }
    }
    std::sort(expected.begin(), expected.end());

    list.SortByRow(c.rows.size());
    EXPECT_EQ(book->completed, c.completed);
    std::vector<std::string> sorted;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      sorted.push_back(list[i].row.str());
    }
    EXPECT_EQ(sorted, expected);
  }
}

}  // namespace
}  // namespace tolvex
