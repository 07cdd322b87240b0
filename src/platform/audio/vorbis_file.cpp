#include "platform/audio/vorbis_file.h"

#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>

namespace plat {

namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
constexpr int kWordBytes = 2;  // 16-bit samples
constexpr int kSigned = 1;
constexpr int kMaxDamaged = 64;  // damaged pages after which a file counts as broken

// Reads up to `maxFrames` frames into `dest`. Returns frames read, 0 at end of stream, or a
// negative libvorbisfile code for a damaged page (the caller skips it).
long readFrames(OggVorbis_File& file, int channels, std::int16_t* dest, std::size_t maxFrames) {
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * kWordBytes;
    std::size_t bytes = maxFrames * frameBytes;
    if (bytes > (1u << 20)) bytes = 1u << 20;  // ov_read takes an int length
    int link = 0;
    const long got = ov_read(&file, reinterpret_cast<char*>(dest), static_cast<int>(bytes),
                             kBigEndian, kWordBytes, kSigned, &link);
    if (got <= 0) return got;
    // A chained file whose later link changes layout can't be played as one clip; treat the
    // change as the end of the file.
    const vorbis_info* info = ov_info(&file, link);
    if (info == nullptr || info->channels != channels) return 0;
    return got / static_cast<long>(frameBytes);
}

// Opens and checks the layout; returns false with `error` set (and the file closed) on failure.
bool openChecked(const std::string& path, OggVorbis_File& file, std::string& error) {
    const int rc = ov_fopen(path.c_str(), &file);
    if (rc != 0) {
        error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis file" : "cannot open or read the file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2) {
        error = "only mono and stereo files are supported";
        ov_clear(&file);
        return false;
    }
    return true;
}

// Reads up to `wanted` frames, skipping damaged pages; fewer only at the end of the file or once
// `damaged` (counted across calls by the caller) says the file is mostly damage.
std::size_t readUpTo(OggVorbis_File& file, int channels, std::int16_t* dest, std::size_t wanted,
                     int& damaged) {
    std::size_t done = 0;
    while (done < wanted && damaged < kMaxDamaged) {
        const long frames = readFrames(
            file, channels, dest + done * static_cast<std::size_t>(channels), wanted - done);
        if (frames > 0)
            done += static_cast<std::size_t>(frames);
        else if (frames == 0)
            break;
        else
            ++damaged;  // a hole or bad page: skip it
    }
    return done;
}

// Decodes from where the file stands to its end.
std::optional<PcmData> decodeRest(OggVorbis_File& file, std::string& error) {
    PcmData pcm;
    const vorbis_info* info = ov_info(&file, -1);
    pcm.channels = info->channels;
    pcm.sampleRate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) pcm.samples.reserve(static_cast<std::size_t>(total) * pcm.channels);

    constexpr std::size_t kChunkFrames = 4096;
    std::vector<std::int16_t> chunk(kChunkFrames * static_cast<std::size_t>(pcm.channels));
    int damaged = 0;
    for (;;) {
        const std::size_t frames =
            readUpTo(file, pcm.channels, chunk.data(), kChunkFrames, damaged);
        pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(frames) * pcm.channels);
        if (frames < kChunkFrames) break;
    }
    if (pcm.samples.empty()) {
        error = "the file holds no audio";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace

std::optional<PcmData> decodeVorbisFile(const std::string& path, std::string& error) {
    OggVorbis_File file;
    if (!openChecked(path, file, error)) return std::nullopt;
    auto pcm = decodeRest(file, error);
    ov_clear(&file);
    return pcm;
}

struct VorbisStream::State {
    OggVorbis_File file{};
    int channels = 0;
    int sampleRate = 0;
};

VorbisStream::VorbisStream(std::unique_ptr<State> state) : state_(std::move(state)) {}

VorbisStream::~VorbisStream() {
    ov_clear(&state_->file);
}

std::unique_ptr<VorbisStream> VorbisStream::open(const std::string& path, std::string& error) {
    auto state = std::make_unique<State>();
    if (!openChecked(path, state->file, error)) return nullptr;
    const vorbis_info* info = ov_info(&state->file, -1);
    state->channels = info->channels;
    state->sampleRate = static_cast<int>(info->rate);
    if (ov_seekable(&state->file) == 0) {
        error = "the file is not seekable, so it cannot loop";
        ov_clear(&state->file);
        return nullptr;
    }
    return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(state)));
}

int VorbisStream::channels() const {
    return state_->channels;
}
int VorbisStream::sampleRate() const {
    return state_->sampleRate;
}

double VorbisStream::seconds() const {
    const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
    return total > 0 ? static_cast<double>(total) / state_->sampleRate : 0.0;
}

std::optional<PcmData> VorbisStream::decodeAll(std::string& error) {
    if (ov_pcm_seek(&state_->file, 0) != 0) {
        error = "cannot seek to the start";
        return std::nullopt;
    }
    return decodeRest(state_->file, error);
}

std::size_t VorbisStream::read(std::span<std::int16_t> out) {
    int damaged = 0;
    return readUpTo(state_->file, state_->channels, out.data(),
                    out.size() / static_cast<std::size_t>(state_->channels), damaged);
}

std::size_t VorbisStream::readLooping(std::span<std::int16_t> out) {
    const auto channels = static_cast<std::size_t>(state_->channels);
    const std::size_t wanted = out.size() / channels;
    std::size_t done = 0;
    // A file that wraps twice without producing audio is empty; one that keeps failing is broken.
    int wrapsWithoutAudio = 0;
    int damaged = 0;
    while (done < wanted && wrapsWithoutAudio < 2 && damaged < kMaxDamaged) {
        const std::size_t frames = readUpTo(state_->file, state_->channels,
                                            out.data() + done * channels, wanted - done, damaged);
        if (frames > 0) {
            done += frames;
            wrapsWithoutAudio = 0;
        }
        if (done == wanted || damaged >= kMaxDamaged) break;
        // End of file: continue from the very first sample, so the wrap is sample-exact.
        if (ov_pcm_seek(&state_->file, 0) != 0) break;
        ++wrapsWithoutAudio;
    }
    return done;
}

}  // namespace plat
