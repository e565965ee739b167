// Host tool: the sound effects of velmor's resource set, synthesised.
//
//   mksounds RESOURCEDIR
//
// Writes RESOURCEDIR/vcr/beam.wav (a falling chirp), tlaun.wav and flaun.wav (whooshes of a
// torpedo and a fighter launch), bang.wav and bangf.wav (a long and a short explosion) and
// thit.wav (a click), 16-bit mono PCM at 22050 Hz. Every value follows from fixed formulas and a
// fixed noise seed, so two runs write the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/toolfile.h"
#include "tools/writers/wavwriter.h"

namespace {

const uint32_t RATE = 22050;
const double PI = 3.14159265358979323846;

// The same noise on every run and machine: a 32-bit linear congruential generator.
class Noise {
   public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    // -1 .. 1.
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(int32_t(m_state)) / 2147483648.0;
    }

   private:
    uint32_t m_state;
};

// One-pole low-pass filter; a higher `amount` (0..1) lets more of the high frequencies through.
class LowPass {
   public:
    double operator()(double in, double amount)
    {
        m_out += amount * (in - m_out);
        return m_out;
    }

   private:
    double m_out = 0;
};

std::size_t frames(double seconds)
{
    return std::size_t(seconds * RATE);
}

// Attack then decay, 0..1.
double envelope(double t, double attack, double length)
{
    if (t < attack) {
        return t / attack;
    }
    const double rest = (t - attack) / (length - attack);
    return rest >= 1 ? 0 : (1 - rest) * (1 - rest);
}

std::vector<double> chirp()
{
    const double length = 0.28;
    std::vector<double> v(frames(length));
    double phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / RATE;
        const double f = 2600 * std::pow(300.0 / 2600.0, t / length);
        phase += 2 * PI * f / RATE;
        v[i] = 0.8 * envelope(t, 0.005, length) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
    return v;
}

// Noise through a filter that opens and closes again: air rushing past.
std::vector<double> whoosh(double length, double brightness, uint32_t seed)
{
    std::vector<double> v(frames(length));
    Noise noise(seed);
    LowPass a, b;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / RATE;
        const double sweep = std::sin(PI * t / length);
        const double amount = 0.02 + brightness * sweep;
        v[i] = 2.2 * sweep * b(a(noise.next(), amount), amount);
    }
    return v;
}

// A sharp crack, then rumbling noise that dies away, with a low thud under it.
std::vector<double> explosion(double length, uint32_t seed)
{
    std::vector<double> v(frames(length));
    Noise noise(seed);
    LowPass rumble, crack;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / RATE;
        const double decay = std::exp(-4.5 * t / length);
        const double n = noise.next();
        const double body = 2.2 * rumble(n, 0.05 + 0.25 * decay * decay);
        const double hit = t < 0.04 ? crack(n, 0.9) * (1 - t / 0.04) : 0;
        const double thud = std::sin(2 * PI * (55 + 40 * decay) * t) * std::exp(-8 * t / length);
        v[i] = std::min(1.0, t / 0.003) * decay * (0.6 * body + 0.4 * thud) + 0.5 * hit;
    }
    return v;
}

std::vector<double> click()
{
    const double length = 0.045;
    std::vector<double> v(frames(length));
    Noise noise(77);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / RATE;
        const double decay = std::exp(-t / 0.006);
        v[i] = decay * (0.6 * std::sin(2 * PI * 1800 * t) + 0.4 * noise.next());
    }
    return v;
}

void writeSound(const std::string& path, const std::vector<double>& values)
{
    WavWriter w(RATE, 1, 16);
    for (double x : values) {
        const double clipped = x > 1 ? 1 : x < -1 ? -1 : x;
        w.add(int(std::lround(clipped * 30000)));
    }
    writeToolFile(path, w.getBytes());
}

int mksounds(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksounds RESOURCEDIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/vcr";
    makeToolDirectory(dir);
    writeSound(dir + "/beam.wav", chirp());
    writeSound(dir + "/tlaun.wav", whoosh(0.55, 0.18, 1234));
    writeSound(dir + "/flaun.wav", whoosh(0.32, 0.35, 4321));
    writeSound(dir + "/bang.wav", explosion(1.4, 99));
    writeSound(dir + "/bangf.wav", explosion(0.45, 17));
    writeSound(dir + "/thit.wav", click());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return runTool("mksounds", mksounds, argc, argv);
}
