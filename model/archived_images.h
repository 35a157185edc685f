#pragma once
// Images kept compressed: a zip archive that holds one image, or a gzip file of one, counts as an image of
// that image's kind. The kind is told by the name of the image inside, which costs only a zip's central
// directory or a gzip file's header; the image itself is decompressed only when its bytes are wanted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

enum class Compression : uint8_t { kNone, kZip, kGzip };

// By the host name's extension, in any case: .zip, .gz.
Compression CompressionOfName(std::string_view host_name);

// The name, without folders, by which the kind of the image a host file holds is told: a plain file's own
// name; a zip archive's one file member's; a gzip file's original name as its header keeps it, else its own
// name without the .gz. Nothing for a zip archive with no file member or several, or a compressed file its
// library cannot read.
std::optional<std::string> HeldImageName(const std::string& host_path);

// The image's bytes: a plain file's own, or those a compressed file holds, decompressed; nothing when they
// are more than max_bytes, when the compressed file is more than that plus what its format adds, or when
// it cannot be read whole and checked.
std::optional<std::string> ReadHeldImage(const std::string& host_path, std::size_t max_bytes);

}  // namespace tolvex
