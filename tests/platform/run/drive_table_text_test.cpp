/*
 * Checks the one-line text form of a drive table, letter=folder entries joined by semicolons, in
 * both directions.
 */
#include "platform/run/drive_table_text.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(DriveTableText, RoundTripsAndSkipsWhatItCannotCarry) {
  DriveTable drives;
  drives.Map('C', "/");
  drives.Map('D', "/tmp/with space");
  drives.Map('E', "/tmp/semi;colon");
  EXPECT_EQ(FormatDriveTable(drives), "C=/;D=/tmp/with space");
  const DriveTable back = ParseDriveTable(FormatDriveTable(drives));
  EXPECT_EQ(back.HostFolder('C'), "/");
  EXPECT_EQ(back.HostFolder('D'), "/tmp/with space");
  EXPECT_FALSE(back.HostFolder('E'));
}

TEST(DriveTableText, IgnoresMalformedEntries) {
  // Only F=/tmp counts: the others are empty, lack a folder or equals sign, or name a digit.
  const DriveTable drives = ParseDriveTable(";;C=;D/x;1=/tmp;F=/tmp;");
  EXPECT_EQ(drives.Entries().size(), 1u);
  EXPECT_EQ(drives.HostFolder('F'), "/tmp");
}

}  // namespace
}  // namespace tolvex
