// Demo sounds: turns a manifest of short tone recipes into the effects
// (16-bit PCM WAV) and music loops (MP3, encoded by lame) the game plays by
// name, so the game is audible before the real sounds exist.
//
// Manifest (JSON):
//   {"sounds": [{"name": "button_click1", "kind": "effect", "length": 0.08,
//                "recipe": {...}}]}
// An effect is written as <name>.wav, music as <name>.mp3. A recipe:
//   "wave"        "sine" (default), "square", "triangle", "saw" or "noise"
//   "freq"        Hz, default 440; "to": Hz at the end (a sweep)
//   "notes"       Hz of each note in turn, repeated to fill the length
//                 (0 is a rest); replaces freq and to
//   "note_length" seconds a note lasts, default length / number of notes
//   "harmony"     frequency ratio of a second, quieter voice (1.5: a fifth)
//   "noise"       0..1, white noise mixed in
//   "volume"      0..1, default 0.5
//   "attack", "release"  seconds of the fade at each note's start and end
//
// Usage: soundgen <manifest> <output folder> [--lame <path> | --no-music]
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Renders every entry of a manifest into samples computed in memory, then writes them to disk. The
// whole manifest is read and checked before the first sample is made, so a bad entry stops the run
// with nothing written. Each sound then passes from synthesis to a WAV file, and music goes on
// through a temporary WAV that an external encoder turns into the final file. Errors are printed
// where they are found and travel up as false, which main turns into exit code 1; a bad command
// line gives 2.
constexpr int kSampleRate = 22050;
constexpr double kMaxLength = 60;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kLameBitrate = "64";

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Recipe {
    Wave wave = Wave::Sine;
    double freq = 440;
    double to = 0;  // 0: no sweep
    std::vector<double> notes;
    // 0 lets synthesize divide the sound's length evenly among the notes.
    double noteLength = 0;
    double harmony = 0;
    double noise = 0;
    double volume = 0.5;
    double attack = 0.005;
    double release = 0.02;
};

struct Sound {
    std::string name;
    bool music = false;
    double length = 0;
    Recipe recipe;
};

// Always returns false, so a caller can report and bail out in one expression, as in "return ok ||
// fail(...)".
bool fail(const std::string& what) {
    std::fprintf(stderr, "soundgen: %s\n", what.c_str());
    return false;
}

// Names become file names: lower-snake only.
bool validName(const std::string& name) {
    if (name.empty()) return false;
    // Refusing '/' and '.' keeps each output directly inside the output folder and leaves dotted
    // names free for main's temporary files.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A missing key and a value of the wrong type both yield the fallback without an error, so "freq":
// "440" in quotes plays the default. obj must already be known to be a JSON object.
double number(const rapidjson::Value& obj, const char* key, double fallback) {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

// Expects r to hold its defaults, since absent keys leave or reuse them. On failure r may be half
// filled, and readManifest drops the whole sound.
bool readRecipe(const rapidjson::Value& v, const std::string& name, Recipe& r) {
    if (!v.IsObject()) return fail(name + ": \"recipe\" is not an object");
    auto wave = v.FindMember("wave");
    if (wave != v.MemberEnd()) {
        std::string w = wave->value.IsString() ? wave->value.GetString() : "";
        if (w == "sine")
            r.wave = Wave::Sine;
        else if (w == "square")
            r.wave = Wave::Square;
        else if (w == "triangle")
            r.wave = Wave::Triangle;
        else if (w == "saw")
            r.wave = Wave::Saw;
        else if (w == "noise")
            r.wave = Wave::Noise;
        else
            return fail(name + ": unknown wave \"" + w + "\"");
    }
    r.freq = number(v, "freq", r.freq);
    r.to = number(v, "to", 0);
    auto notes = v.FindMember("notes");
    if (notes != v.MemberEnd()) {
        if (!notes->value.IsArray() || notes->value.Empty())
            return fail(name + ": \"notes\" is not a list of Hz");
        for (const auto& n : notes->value.GetArray()) {
            // Zero passes because it marks a rest.
            if (!n.IsNumber() || n.GetDouble() < 0) return fail(name + ": a note is not a frequency");
            r.notes.push_back(n.GetDouble());
        }
    }
    r.noteLength = number(v, "note_length", 0);
    r.harmony = number(v, "harmony", 0);
    r.noise = number(v, "noise", 0);
    r.volume = number(v, "volume", r.volume);
    r.attack = number(v, "attack", r.attack);
    r.release = number(v, "release", r.release);
    // freq must be above zero even when notes replace it, while 0 in the other three means the
    // feature is off or derived.
    if (r.freq <= 0 || r.to < 0 || r.noteLength < 0 || r.harmony < 0)
        return fail(name + ": negative frequency or length");
    if (r.volume < 0 || r.volume > 1 || r.noise < 0 || r.noise > 1)
        return fail(name + ": volume and noise are 0..1");
    if (r.attack < 0 || r.release < 0) return fail(name + ": negative attack or release");
    return true;
}

bool readManifest(const std::string& path, std::vector<Sound>& sounds) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsObject()) return fail(path + " is not a JSON object");
    auto list = doc.FindMember("sounds");
    if (list == doc.MemberEnd() || !list->value.IsArray()) return fail(path + ": no \"sounds\" list");
    for (const auto& v : list->value.GetArray()) {
        Sound s;
        if (!v.IsObject() || !v.HasMember("name") || !v["name"].IsString())
            return fail("a sound without a name");
        s.name = v["name"].GetString();
        if (!validName(s.name)) return fail("\"" + s.name + "\" is not a lower-snake name");
        std::string kind = v.HasMember("kind") && v["kind"].IsString() ? v["kind"].GetString() : "";
        if (kind != "effect" && kind != "music") return fail(s.name + ": kind is \"effect\" or \"music\"");
        s.music = kind == "music";
        s.length = number(v, "length", 0);
        // A missing length arrives as 0 and is refused here. The upper limit also bounds memory:
        // 60 s is 1,323,000 samples.
        if (!(s.length > 0 && s.length <= kMaxLength)) return fail(s.name + ": length is 0 to 60 seconds");
        if (v.HasMember("recipe") && !readRecipe(v["recipe"], s.name, s.recipe)) return false;
        // The same name may appear once as an effect and once as music, because the extensions
        // differ; a second one of the same kind would overwrite the first.
        for (const Sound& other : sounds)
            if (other.name == s.name && other.music == s.music) return fail(s.name + " is listed twice");
        sounds.push_back(std::move(s));
    }
    return true;
}

// Reproducible noise: the same manifest gives the same files.
struct Noise {
    uint32_t state;
    explicit Noise(const std::string& seed) : state(2166136261u) {
        // The seed is the sound's name, so each sound's noise stays the same when other entries
        // are added or reordered.
        for (char c : seed) state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
        // Shifts and xors can never leave zero, so a zero state would make next() return -1
        // forever.
        if (state == 0) state = 1;
    }
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state to the range -1 to 1.
        return static_cast<double>(state) / 4294967295.0 * 2 - 1;
    }
};

// phase counts cycles, not radians, and only its fraction matters: 3.25 is a quarter of the way
// through a wave. The noise wave ignores phase and draws the next random value.
double oscillator(Wave wave, double phase, Noise& noise) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Square:
            return p < 0.5 ? 1 : -1;
        case Wave::Triangle:
            // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Noise:
            return noise.next();
    }
    return 0;
}

// Works sample by sample: find the current note, its frequency and its fade, then mix the voices
// and advance the phases. A length of 0.08 s gives 1764 samples.
std::vector<int16_t> synthesize(const Sound& s) {
    const Recipe& r = s.recipe;
    const long total = std::lround(s.length * kSampleRate);
    std::vector<int16_t> out(static_cast<std::size_t>(total));
    const std::size_t noteCount = r.notes.empty() ? 1 : r.notes.size();
    const double noteLength = r.noteLength > 0 ? r.noteLength : s.length / static_cast<double>(noteCount);
    Noise noise(s.name);
    double phase = 0;
    double harmonyPhase = 0;
    for (long i = 0; i < total; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        long noteIndex = static_cast<long>(t / noteLength);
        double inNote = t - static_cast<double>(noteIndex) * noteLength;
        // The last note may be cut short by the end of the sound, and its release must fit the
        // cut. With length 1 and notes of 0.4 s, t = 0.9 falls in note 2, 0.1 s in, and that note
        // lasts only 0.2 s.
        double thisNote = std::min(noteLength, s.length - static_cast<double>(noteIndex) * noteLength);
        double freq = r.freq;
        if (!r.notes.empty())
            freq = r.notes[static_cast<std::size_t>(noteIndex) % r.notes.size()];
        else if (r.to > 0)
            freq = r.freq + (r.to - r.freq) * (t / s.length);
        double env = 1;
        if (r.attack > 0 && inNote < r.attack) env = inNote / r.attack;
        if (r.release > 0 && thisNote - inNote < r.release)
            env = std::min(env, (thisNote - inNote) / r.release);
        double sample = 0;
        // A rest silences the oscillator and the harmony, but any noise mixed in below still
        // sounds.
        if (freq > 0) {
            sample = oscillator(r.wave, phase, noise);
            // The second voice is a sine whatever the main wave is. The weights add up to 1, so
            // the mix stays within -1 to 1.
            if (r.harmony > 0) sample = 0.7 * sample + 0.3 * std::sin(2 * kPi * harmonyPhase);
        }
        if (r.noise > 0) sample = (1 - r.noise) * sample + r.noise * noise.next();
        // Phase is accumulated rather than computed as freq * t, so a sweep or a change of note
        // continues the wave from where it is instead of jumping, which would click.
        phase += freq / kSampleRate;
        harmonyPhase += freq * r.harmony / kSampleRate;
        // Clamping guarantees that the scaled value stays within ±32767 and fits in 16 bits.
        double v = std::max(-1.0, std::min(1.0, sample * env * r.volume));
        out[static_cast<std::size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return out;
}

// Shifting bytes out lowest first gives the order WAV needs on any host: 16 in two bytes becomes
// 10 00 in hex.
void putLE(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string b = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data header make 36, plus the samples.
    putLE(b, 36 + dataBytes, 4);
    b += "WAVEfmt ";
    putLE(b, 16, 4);
    putLE(b, 1, 2);  // PCM
    putLE(b, 1, 2);  // mono
    putLE(b, kSampleRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; all three must change together
    // with the sample format or channel count.
    putLE(b, kSampleRate * 2, 4);
    putLE(b, 2, 2);
    putLE(b, 16, 2);
    b += "data";
    putLE(b, dataBytes, 4);
    for (int16_t s : samples) putLE(b, static_cast<uint16_t>(s), 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // A failed open also ends up here, since the write then does nothing and the stream stays in a
    // failed state.
    return out.good() || fail("cannot write " + path);
}

// Wraps a string in single quotes for a POSIX shell. A quote inside closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Consumes the WAV: it is deleted whether or not the encoder succeeded, so the caller must not use
// it afterwards.
bool encodeMp3(const std::string& lame, const std::string& wav, const std::string& mp3) {
    std::string cmd =
        shellQuote(lame) + " --quiet -b " + kLameBitrate + " " + shellQuote(wav) + " " + shellQuote(mp3);
    int rc = std::system(cmd.c_str());
    std::remove(wav.c_str());
    return rc == 0 || fail("lame failed on " + mp3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen <manifest> <output folder> [--lame <path> | --no-music]\n");
        return 2;
    }
    std::string manifest = argv[1];
    std::string outDir = argv[2];
    std::string lame;
    bool music = true;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --lame with no path after it falls through to the unknown option error.
        if (a == "--lame" && i + 1 < argc)
            lame = argv[++i];
        else if (a == "--no-music")
            music = false;
        else {
            fail("unknown option " + a);
            return 2;
        }
    }
    // A bare command name leaves the shell to find the encoder on the PATH.
    if (music && lame.empty()) lame = "lame";

    std::vector<Sound> sounds;
    if (!readManifest(manifest, sounds)) return 1;
    int effects = 0;
    int loops = 0;
    for (const Sound& s : sounds) {
        std::vector<int16_t> samples = synthesize(s);
        if (!s.music) {
            // The first failed write ends the run, and files already written stay in place.
            if (!writeWav(outDir + "/" + s.name + ".wav", samples)) return 1;
            ++effects;
            continue;
        }
        if (!music) continue;
        // The leading dot cannot occur in a valid name, so this never overwrites an effect that
        // shares the music's name.
        std::string wav = outDir + "/." + s.name + ".tmp.wav";
        if (!writeWav(wav, samples) || !encodeMp3(lame, wav, outDir + "/" + s.name + ".mp3")) return 1;
        ++loops;
    }
    std::printf("soundgen: %d effects and %d music loops in %s%s\n", effects, loops, outDir.c_str(),
                music ? "" : " (music skipped: no lame)");
    return 0;
}
