/*
 * Turns a replay into one string of bytes and back, and moves that string to and from disk.
 * Encoding lays down the magic word, version, JSON header and frame stream, then a hash of
 * everything before it; decoding checks magic, version and hash in that order before it parses the
 * rest. Writer and Reader mirror each other, as do writeEvent and readEvent, writeFrames and
 * readFrames. Both sides start from a frame time of 0 and an empty table of pointer positions and
 * update them at the same points, so a change on one side needs its twin on the other.
 */
#include "app/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace {

constexpr std::string_view kMagic = "TBREPLAY";
// The size of what raw64 appends at the end of encode; decode cuts as many bytes off before it
// hashes.
constexpr std::size_t kChecksumBytes = 8;

// Frame stream opcodes.
constexpr unsigned char kEmptyFrames = 0;  // varint n: n frames without input
constexpr unsigned char kFrameTime = 1;    // float: the frame time from here on
constexpr unsigned char kFrame = 2;        // varint k, k events: one frame with input
constexpr unsigned char kFrameTicks = 3;   // varint n: the frame time n / kTicksPerSecond from here on

// Shared by windowFrameTime, ticksOf and readFrames, which divide by it as a double and then
// narrow to float; the results match only while all three do the same.
constexpr double kTicksPerSecond = 10000;

// The frame time as whole ticks when it is exactly such a float (the window loop makes them so).
std::optional<std::uint64_t> ticksOf(float dt) {
    const double ticks = std::round(static_cast<double>(dt) * kTicksPerSecond);
    // The last test repeats the reader's division, so ticks are used only where they give the same
    // float back: 0.0167f gives 167 and returns as 0.0167f, while 1/60 also rounds to 167 but
    // returns as 0.0167f and is refused. NaN fails this test too. The upper limit, 1000 s, is the
    // one readFrames enforces.
    if (ticks < 0 || ticks > 1e7 || static_cast<float>(ticks / kTicksPerSecond) != dt) return std::nullopt;
    return static_cast<std::uint64_t>(ticks);
}

// 64-bit FNV-1a. The bytes are taken as unsigned char, since a signed char above 127 would be
// sign-extended and change the hash from platform to platform.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

class Writer {
public:
    std::string out;

    void byte(unsigned char b) { out.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the high bit set on each byte but the last: 300
    // becomes 0xAC 0x02. Values below 128 take one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<unsigned char>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<unsigned char>(v));
    }
    // Folds the sign into the lowest bit so that small negatives stay short as varints: 0, -1, 1,
    // -2 become 0, 1, 2, 3.
    void zigzag(std::int64_t v) { varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // Lowest byte first by shifting, so the file does not depend on the byte order of the machine.
    void raw32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void raw64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void rawFloat(float f) { raw32(std::bit_cast<std::uint32_t>(f)); }
    // Multiples of an eighth (pixels of a mouse or a finger, key-driven axes) as small integers,
    // the rest bit for bit.
    void packedFloat(float f) {
        constexpr float kLimit = 1 << 21;
        const float eighths = f * 8.0f;
        // Negative zero goes the long way because the integer 0 would lose its sign. Below the
        // limit the eighths stay under 2^24, where a float still holds each whole number exactly.
        if (std::isfinite(f) && std::trunc(eighths) == eighths && std::fabs(f) < kLimit &&
            !(f == 0 && std::signbit(f))) {
            const auto whole = static_cast<std::int64_t>(eighths);
            // Zigzag, then one more shift that leaves the lowest bit clear: 2.5 is 20 eighths, 40
            // after zigzag, 80 in the file, a single byte. The odd value 1 is thereby free to
            // announce a raw float.
            varint(((static_cast<std::uint64_t>(whole) << 1) ^ static_cast<std::uint64_t>(whole >> 63)) << 1);
        } else {
            varint(1);
            rawFloat(f);
        }
    }
    void vec(host::Vec2 v) {
        packedFloat(v.x);
        packedFloat(v.y);
    }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
};

// Reads what Writer wrote, with one sticky failure flag instead of exceptions: after a failure
// each read returns zero or empty, so callers may read several fields in a row and ask ok() once.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= in_.size(); }
    unsigned char byte() {
        if (pos_ >= in_.size()) return fail();
        return static_cast<unsigned char>(in_[pos_++]);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, enough for 64 bits; a tenth byte that still announces another is a
        // failure.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            if (!ok_) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail();
    }
    std::int64_t zigzag() {
        const std::uint64_t v = varint();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint32_t raw32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    float rawFloat() { return std::bit_cast<float>(raw32()); }
    float packedFloat() {
        const std::uint64_t v = varint();
        if (v == 1) return rawFloat();
        // Writer produces no odd value but 1, so another one means the stream is out of step.
        if (v & 1) return fail();
        const std::uint64_t z = v >> 1;
        return static_cast<float>(static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1)) / 8.0f;
    }
    host::Vec2 vec() {
        const float x = packedFloat();
        return {x, packedFloat()};
    }
    std::string text() {
        const std::uint64_t n = varint();
        // Compared with the bytes left rather than by adding n to pos_, which could overflow for a
        // huge n.
        if (!ok_ || n > in_.size() - pos_) return fail(), std::string();
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    // A count of things each at least `least` bytes long that the rest of the input can hold.
    std::uint64_t count(std::uint64_t least) {
        const std::uint64_t n = varint();
        // Checked before the caller allocates, so a damaged count cannot ask for more items than
        // the remaining bytes could describe.
        if (least > 0 && n > (in_.size() - pos_) / least) return fail();
        return n;
    }
    // Moves to the end as well, so later reads fail too and loops over the input stop. The
    // returned 0 lets callers write "return fail()" for a numeric result.
    unsigned char fail() {
        ok_ = false;
        pos_ = in_.size();
        return 0;
    }

private:
    std::string_view in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

using Kind = host::InputEvent::Kind;

constexpr unsigned char kRelative = 0x80;  // on a pointer move or release: the step from its last position

// The last position of each pointer, which a move or release is written against.
using PointerPositions = std::unordered_map<int, host::Vec2>;

bool movesRelative(Kind kind) { return kind == Kind::PointerMove || kind == Kind::PointerUp; }

// Writes the kind byte and then only the fields that kind uses; the others come back with their
// default values. Moves and releases become a step from the pointer's last position where that
// loses nothing, since a small step packs shorter than a position: from x = 100 to 103 takes one
// byte instead of two.
void writeEvent(Writer& w, const host::InputEvent& e, PointerPositions& last) {
    if (movesRelative(e.kind)) {
        const auto it = last.find(e.code);
        const host::Vec2 step = it == last.end() ? host::Vec2(0.0f) : e.value - it->second;
        // Float subtraction can round, so the step is used only if adding it back, as readEvent
        // does, gives exactly the new position. Otherwise, or for a pointer not seen yet, the full
        // position is written.
        const bool relative = it != last.end() && it->second + step == e.value;
        // Updated whether or not the step is used, because readEvent stores the position in both
        // cases.
        last[e.code] = e.value;
        if (relative) {
            w.byte(static_cast<unsigned char>(e.kind) | kRelative);
            w.zigzag(e.code);
            w.vec(step);
            return;
        }
    }
    if (e.kind == Kind::PointerDown) last[e.code] = e.value;
    w.byte(static_cast<unsigned char>(e.kind));
    switch (e.kind) {
        case Kind::Key:
        case Kind::PadButton:
            // A negative code would be sign-extended to ten bytes but still come back as the same
            // int; pointer codes use zigzag instead, which keeps small negatives short.
            w.varint(static_cast<std::uint64_t>(e.code));
            w.byte(e.down ? 1 : 0);
            break;
        case Kind::PadAxis:
            w.varint(static_cast<std::uint64_t>(e.code));
            w.packedFloat(e.value.x);
            break;
        case Kind::PadConnected:
            w.byte(e.down ? 1 : 0);
            break;
        case Kind::MouseMotion:
            w.vec(e.value);
            break;
        case Kind::Scroll:
            w.packedFloat(e.value.x);
            break;
        case Kind::Text:
            w.text(e.text);
            break;
        case Kind::PointerDown:
            w.zigzag(e.code);
            w.varint(static_cast<std::uint64_t>(e.button));
            w.vec(e.value);
            break;
        case Kind::PointerMove:
        case Kind::PointerUp:
            w.zigzag(e.code);
            w.vec(e.value);
            break;
        case Kind::PointerCancel:
            w.zigzag(e.code);
            break;
        case Kind::Hover:
            w.vec(e.value);
            break;
        case Kind::Leave:
        case Kind::FocusLost:
            break;
    }
}

bool readEvent(Reader& r, host::InputEvent& e, PointerPositions& last) {
    const unsigned char first = r.byte();
    const unsigned char kind = first & static_cast<unsigned char>(~kRelative);
    // Checked before the cast, so the switch below sees only kinds within the enum's range. The
    // comma form marks the reader as failed and returns false in one go.
    if (kind >= host::InputEvent::kKinds) return r.fail(), false;
    e.kind = static_cast<Kind>(kind);
    if (first & kRelative) {
        if (!movesRelative(e.kind)) return r.fail(), false;
        e.code = static_cast<int>(r.zigzag());
        const auto it = last.find(e.code);
        // A step needs a position to start from; writeEvent uses one only after the pointer has
        // appeared in the table.
        if (it == last.end()) return r.fail(), false;
        e.value = it->second + r.vec();
        it->second = e.value;
        return r.ok();
    }
    switch (e.kind) {
        case Kind::Key:
        case Kind::PadButton:
            e.code = static_cast<int>(r.varint());
            e.down = r.byte() != 0;
            break;
        case Kind::PadAxis:
            e.code = static_cast<int>(r.varint());
            e.value.x = r.packedFloat();
            break;
        case Kind::PadConnected:
            e.down = r.byte() != 0;
            break;
        case Kind::MouseMotion:
            e.value = r.vec();
            break;
        case Kind::Scroll:
            e.value.x = r.packedFloat();
            break;
        case Kind::Text:
            e.text = r.text();
            break;
        case Kind::PointerDown:
            e.code = static_cast<int>(r.zigzag());
            e.button = static_cast<int>(r.varint());
            e.value = r.vec();
            break;
        case Kind::PointerMove:
        case Kind::PointerUp:
            e.code = static_cast<int>(r.zigzag());
            e.value = r.vec();
            break;
        case Kind::PointerCancel:
            e.code = static_cast<int>(r.zigzag());
            break;
        case Kind::Hover:
            e.value = r.vec();
            break;
        case Kind::Leave:
        case Kind::FocusLost:
            break;
    }
    // Absolute positions enter the table here, the relative ones above; the same kinds must be
    // stored as in writeEvent or later steps would start from the wrong place.
    if (e.kind == Kind::PointerDown || movesRelative(e.kind)) last[e.code] = e.value;
    return r.ok();
}

// Three empty frames at 0.0167 s and then one with a single event become: total 4, kFrameTicks
// 167, kEmptyFrames 3, kFrame 1, the event.
void writeFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
    w.varint(frames.size());
    float dt = 0;
    PointerPositions last;
    std::uint64_t empty = 0;
    auto flushEmpty = [&] {
        if (empty == 0) return;
        w.byte(kEmptyFrames);
        w.varint(empty);
        empty = 0;
    };
    for (const ReplayFrame& f : frames) {
        // Compared by bits, so that a NaN equals itself and is not written again for each frame.
        if (std::bit_cast<std::uint32_t>(f.dt) != std::bit_cast<std::uint32_t>(dt)) {
            // The pending empty frames ran with the old frame time, so they must be written before
            // the new one.
            flushEmpty();
            if (const auto ticks = ticksOf(f.dt)) {
                w.byte(kFrameTicks);
                w.varint(*ticks);
            } else {
                w.byte(kFrameTime);
                w.rawFloat(f.dt);
            }
            dt = f.dt;
        }
        if (f.events.empty()) {
            ++empty;
            continue;
        }
        flushEmpty();
        w.byte(kFrame);
        w.varint(f.events.size());
        for (const host::InputEvent& e : f.events) writeEvent(w, e, last);
    }
    // Frames without input at the end of the battle have no later frame to flush them.
    flushEmpty();
}

bool readFrames(Reader& r, std::vector<ReplayFrame>& frames) {
    const std::uint64_t total = r.varint();
    float dt = 0;
    PointerPositions last;
    while (r.ok() && frames.size() < total) {
        const unsigned char op = r.byte();
        if (op == kEmptyFrames) {
            const std::uint64_t n = r.varint();
            // A run may not pass the announced total. Zero is refused as well, which also catches
            // input that ran out: a failed byte() reads as kEmptyFrames and the count after it as
            // 0.
            if (n == 0 || n > total - frames.size()) return false;
            frames.resize(frames.size() + n, ReplayFrame{dt, {}});
        } else if (op == kFrameTime) {
            dt = r.rawFloat();
            if (!std::isfinite(dt) || dt < 0) return false;
        } else if (op == kFrameTicks) {
            const std::uint64_t ticks = r.varint();
            if (ticks > 10000000) return false;
            dt = static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond);
        } else if (op == kFrame) {
            ReplayFrame frame{dt, {}};
            // Each event takes at least its kind byte, hence a least size of 1.
            const std::uint64_t n = r.count(1);
            frame.events.resize(n);
            for (host::InputEvent& e : frame.events)
                if (!readEvent(r, e, last)) return false;
            frames.push_back(std::move(frame));
        } else {
            return false;
        }
    }
    return r.ok() && frames.size() == total;
}

}  // namespace

std::string ReplayFile::encode(const Replay& replay) {
    Writer w;
    w.out.append(kMagic);
    w.raw32(replay.formatVersion);
    const nlohmann::json header = {
        {"gameVersion", replay.gameVersion},
        {"contentHash", replay.contentHash},
        {"cpu", replay.cpu},
        {"setup", replay.setup},
        {"result", replay.result},
    };
    // The replace handler puts a substitute character where a string is not valid UTF-8; the
    // default handler would throw and lose the replay.
    w.text(header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    writeFrames(w, replay.frames);
    w.raw64(fnv1a(w.out));
    // A member of a local is not moved implicitly, so without the move the whole buffer would be
    // copied.
    return std::move(w.out);
}

std::optional<Replay> ReplayFile::decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < kMagic.size() + 4 + kChecksumBytes || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a replay file";
        return std::nullopt;
    }
    Reader versionReader(bytes.substr(kMagic.size(), 4));
    const std::uint32_t version = versionReader.raw32();
    // Tested before the checksum, so a file of another format is reported as that and not as
    // damaged.
    if (version != Replay::kFormatVersion) {
        error = "replay format " + std::to_string(version) + ", this game reads format " +
                std::to_string(Replay::kFormatVersion);
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    Reader sumReader(bytes.substr(bytes.size() - kChecksumBytes));
    const std::uint64_t stored = sumReader.raw32() | (static_cast<std::uint64_t>(sumReader.raw32()) << 32);
    if (stored != fnv1a(body)) {
        error = "the file is truncated or damaged (its checksum does not match)";
        return std::nullopt;
    }
    Reader r(body.substr(kMagic.size() + 4));
    Replay replay;
    replay.formatVersion = version;
    const std::string headerText = r.text();
    // With exceptions off, bad JSON gives a discarded value, which is_object() below turns down.
    const nlohmann::json header = nlohmann::json::parse(headerText, nullptr, false);
    if (!r.ok() || !header.is_object() || !header.contains("setup") || !header["setup"].is_object() ||
        !header.value("contentHash", nlohmann::json()).is_number_unsigned()) {
        error = "the file's header is damaged";
        return std::nullopt;
    }
    replay.gameVersion = header.value("gameVersion", "");
    replay.contentHash = header["contentHash"].get<std::uint64_t>();
    replay.cpu = header.value("cpu", "");
    replay.setup = header["setup"];
    replay.result = header.value("result", nlohmann::json::object());
    // Bytes left over after the last frame count as damage too.
    if (!readFrames(r, replay.frames) || !r.atEnd()) {
        error = "the file's frames are damaged";
        return std::nullopt;
    }
    return replay;
}

bool ReplayFile::write(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    const std::string bytes = encode(replay);
    std::filesystem::path temp = file;
    // The temporary file sits beside the target, so the rename stays within one file system. Its
    // extension also keeps a leftover out of ReplayLibrary::files().
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp.string();
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered data may fail only when it reaches the disk, so it is flushed before the stream
        // is tested. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string() + " (disk full?)";
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Replay> ReplayFile::read(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is limited before the buffer below is allocated. An empty file passes here and is
    // turned down by decode.
    if (ec || size > kMaxFileBytes) {
        error = ec ? "cannot read its size" : "larger than any replay";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read it";
        return std::nullopt;
    }
    return decode(bytes, error);
}

// A measured 0.016667 s is 166.67 ticks, rounds to 167 and returns as 0.0167, a value ticksOf
// accepts.
float ReplayFile::windowFrameTime(float real) {
    return static_cast<float>(std::round(static_cast<double>(real) * kTicksPerSecond) / kTicksPerSecond);
}
