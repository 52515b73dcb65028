/*
 * Turns a map of named byte strings into one checksummed block and back. encode() writes a header,
 * then each key and value behind its length, then the CRC-32. decode() checks size, magic, version
 * and checksum in that order before EntryReader walks the entries. Numbers are stored low byte
 * first and handled byte by byte, so the host's byte order does not matter.
 */
#include "engine/io/SettingsFileFormat.h"

#include <algorithm>
#include <array>

namespace {
const std::uint8_t kMagic[4] = {'P', 'S', 'E', 'T'};
const std::size_t kHeaderSize = 12;  // magic, version, reserved, entry count
const std::size_t kChecksumSize = 4;

// CRC-32 as in zlib and PNG (reflected polynomial 0xEDB88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built once, on first use. Entry n holds the effect of eight single-bit steps on n, so the
    // loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The cast keeps the low 8 bits: 0x0102 goes out as 02 01.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t getU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks the entry area without reading past its end.
class EntryReader {
public:
    EntryReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return offset_ == size_; }

    bool readBytes(std::vector<std::uint8_t>& out) {
        // offset_ never passes size_, so this subtraction cannot wrap, and comparing a length with
        // what is left avoids a sum that could overflow.
        if (size_ - offset_ < 4) return false;
        std::uint32_t length = getU32(data_ + offset_);
        offset_ += 4;
        if (size_ - offset_ < length) return false;
        out.assign(data_ + offset_, data_ + offset_ + length);
        offset_ += length;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};
}  // namespace

std::vector<std::uint8_t> SettingsFileFormat::encode(const Entries& entries) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    putU16(out, kVersion);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        putU32(out, static_cast<std::uint32_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        putU32(out, static_cast<std::uint32_t>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    }
    // The CRC is computed before its own four bytes are appended, so it covers the header and
    // entries only.
    putU32(out, crc32(out.data(), out.size()));
    return out;
}

ReadResult<SettingsFileFormat::Entries> SettingsFileFormat::decode(const std::vector<std::uint8_t>& bytes) {
    // These 16 bytes, the size of an encoded empty map, make the fixed offsets read below valid.
    if (bytes.size() < kHeaderSize + kChecksumSize) {
        return ReadError{"shorter than a header (" + std::to_string(bytes.size()) + " bytes)"};
    }
    if (!std::equal(kMagic, kMagic + 4, bytes.begin())) return ReadError{"not a settings file (wrong magic)"};
    std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    // Tested before the checksum, so a file of another version is reported as that.
    if (version != kVersion) return ReadError{"unsupported version " + std::to_string(version)};
    std::size_t checked = bytes.size() - kChecksumSize;
    if (crc32(bytes.data(), checked) != getU32(bytes.data() + checked)) {
        return ReadError{"checksum mismatch (truncated or damaged)"};
    }
    std::uint32_t count = getU32(bytes.data() + 8);
    EntryReader reader(bytes.data() + kHeaderSize, checked - kHeaderSize);
    Entries read;
    // Each entry takes at least 8 bytes for its two lengths, so a count that is too high soon
    // fails in readBytes().
    for (std::uint32_t i = 0; i < count; ++i) {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> value;
        if (!reader.readBytes(key) || !reader.readBytes(value)) {
            return ReadError{"entry " + std::to_string(i) + " runs past the end"};
        }
        // emplace keeps the first entry and reports false for a repeated key.
        if (!read.emplace(std::string(key.begin(), key.end()), std::move(value)).second) {
            return ReadError{"key \"" + std::string(key.begin(), key.end()) + "\" appears twice"};
        }
    }
    if (!reader.atEnd()) return ReadError{"bytes after the last entry"};
    return read;
}
