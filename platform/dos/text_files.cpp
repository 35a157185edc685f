// The text files of the current directory, by bare name: DosView's open, delete and rename, and the
// streaming reader behind them.
#include "platform/dos/text_files.h"

#include <algorithm>
#include <vector>

#include "platform/dos/case_variants.h"
#include "platform/dos/dos_view.h"
#include "platform/dos/folder_cache.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/host/file_system.h"

namespace tolvex {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr char kCtrlZ = 26;

class HostTextReader final : public TextFileReader {
 public:
  HostTextReader(OwnedFd file, uint64_t most_bytes) : file_(std::move(file)), most_bytes_(most_bytes) {
    const std::optional<int64_t> size = SizeOfOpenHostFile(file_);
    if (size && static_cast<uint64_t>(*size) > most_bytes_) {
      oversized_ = ended_ = true;
      return;
    }
    buffer_.resize(kBufferBytes);
  }

  // A line ends at CR, LF or CR LF; DOS's text files end their lines with CR, and the LF after it belongs
  // to that line end. The rest of a line longer than max_length is skipped, not returned as a line.
  bool ReadLine(std::string& line, std::size_t max_length) override {
    line.clear();
    if (AtEnd()) {
      return false;
    }
    for (;;) {
      if (position_ == filled_ && !Fill()) {
        return true;
      }
      const char* begin = buffer_.data() + position_;
      const char* end = buffer_.data() + filled_;
      const char* stop =
          std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r' || c == kCtrlZ; });
      const std::size_t room = max_length - std::min(max_length, line.size());
      line.append(begin, std::min(room, static_cast<std::size_t>(stop - begin)));
      position_ += static_cast<std::size_t>(stop - begin);
      if (stop != end) {
        if (*stop == kCtrlZ) {
          ended_ = true;
          return true;
        }
        ++position_;
        line_feed_may_follow_ = *stop == '\r';
        return true;
      }
    }
  }

  bool AtEnd() override {
    if (ended_) {
      return true;
    }
    if (line_feed_may_follow_) {
      line_feed_may_follow_ = false;
      if ((position_ < filled_ || Fill()) && buffer_[position_] == '\n') {
        ++position_;
      }
    }
    if (position_ == filled_ && !Fill()) {
      return true;
    }
    ended_ = buffer_[position_] == kCtrlZ;
    return ended_;
  }

  bool Failed() const override { return failed_; }
  bool Oversized() const override { return oversized_; }

 private:
  bool Fill() {
    position_ = filled_ = 0;
    if (ended_) {
      return false;
    }
    const std::ptrdiff_t count = ReadHostBytes(file_, buffer_.data(), buffer_.size());
    if (count <= 0) {
      failed_ = failed_ || count < 0;
      ended_ = true;
      return false;
    }
    read_bytes_ += static_cast<uint64_t>(count);
    if (read_bytes_ > most_bytes_) {
      oversized_ = ended_ = true;
      return false;
    }
    filled_ = static_cast<std::size_t>(count);
    return true;
  }

  OwnedFd file_;
  uint64_t most_bytes_;
  uint64_t read_bytes_ = 0;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool line_feed_may_follow_ = false;
  bool ended_ = false;
  bool failed_ = false;
  bool oversized_ = false;
};

}  // namespace

// The file that has this DOS name, which is the one a DOS program in DOSBox opens by it: of names equal
// but for case, the first the host reads. A name no DOS name matches falls back to the exact name, and
// then to the first in byte order of the names equal to it but for case. Where the name is its own DOS
// name and the folder holds at most one of its case variants, the answer does not depend on the folder's
// order, and the host is asked for the variants instead of the folder being read.
std::optional<std::string> DosView::ExistingHostName(std::string_view bare_name) const {
  if (!IsBareHostName(bare_name)) {
    return std::nullopt;
  }
  if (NamedByItsCaseAlone(bare_name)) {
    CaseVariants variants = AskCaseVariants("", bare_name);
    if (variants.found == CaseVariants::Found::kNone) {
      return std::nullopt;
    }
    if (variants.found == CaseVariants::Found::kOne) {
      return std::move(variants.name);
    }
  }
  const auto cwd = HostWorkingDirectory();
  const auto names = cwd ? folders_->Names(*cwd) : nullptr;
  if (names) {
    if (const std::optional<FolderName> entry = names->FindDos(bare_name)) {
      return std::string(entry->host);
    }
  }
  const std::string exact(bare_name);
  if (HostNameExists(exact)) {
    return exact;
  }
  std::optional<std::string> found;
  const auto consider = [&](std::string_view name) {
    if (EqualsIgnoringCase(name, bare_name) && (!found || name < *found)) {
      found = name;
    }
  };
  // The folder's names are at hand from the lookup above; a big folder is not read once more for them.
  if (names) {
    for (const FolderName& entry : names->Entries()) {
      consider(entry.host);
    }
    return found;
  }
  const auto listing = ListHostFolder(".");
  if (!listing) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < listing->size(); ++i) {
    consider(listing->Name(i));
  }
  return found;
}

std::vector<std::string> DosView::HostNamesOf(std::string_view bare_name) const {
  std::vector<std::string> found;
  if (IsBareHostName(bare_name) && NamedByItsCaseAlone(bare_name)) {
    CaseVariants variants = AskCaseVariants("", bare_name);
    if (variants.found == CaseVariants::Found::kNone) {
      return found;
    }
    if (variants.found == CaseVariants::Found::kOne) {
      found.push_back(std::move(variants.name));
      return found;
    }
  }
  const auto first = ExistingHostName(bare_name);
  if (!first) {
    return found;
  }
  found.push_back(*first);
  const auto cwd = HostWorkingDirectory();
  if (const auto names = cwd ? folders_->Names(*cwd) : nullptr) {
    for (const FolderName& entry : names->Entries()) {
      if (entry.host != *first && EqualsIgnoringCase(entry.host, bare_name)) {
        found.emplace_back(entry.host);
      }
    }
  }
  return found;
}

TextOpening DosView::OpenTextFile(std::string_view bare_name, uint64_t most_bytes) const {
  TextOpening opening;
  const auto name = ExistingHostName(bare_name);
  if (!name) {
    return opening;
  }
  HostReading reading = OpenHostFileToRead(*name);
  opening.refusal = reading.refusal;
  if (reading.file.Valid()) {
    opening.reader = std::make_unique<HostTextReader>(std::move(reading.file), most_bytes);
  }
  return opening;
}

std::unique_ptr<TextFileReader> DosView::OpenText(std::string_view bare_name, uint64_t most_bytes) const {
  return OpenTextFile(bare_name, most_bytes).reader;
}

bool DosView::DeleteFile(std::string_view bare_name) {
  const auto name = ExistingHostName(bare_name);
  return name && RemoveHostFile(*name);
}

bool DosView::RenameFile(std::string_view from, std::string_view to) {
  const auto source = ExistingHostName(from);
  if (!source || !IsBareHostName(to)) {
    return false;
  }
  const std::string target = ExistingHostName(to).value_or(std::string(to));
  return RenameHostFile(*source, target);
}

}  // namespace tolvex
