// Sounds: 22050 Hz, 16-bit mono PCM WAV.

#include "common.h"
#include "platform/sdl/wav.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace story_art {
namespace {

// Synthesizes a fixed set of short sound effects and writes each as a WAV under snd/. Each block
// in MakeSounds sizes a Wave, mixes bells, tones, filtered noise or hand-computed samples into it,
// then calls Save. Mixing only adds to a floating-point buffer, so layers may overlap and go in
// any order before Save, which scales the result to 16 bits. The blocks share one random
// generator, so their order affects the noise they get.
constexpr int kRate = 22050;

class Wave {
 public:
  explicit Wave(double seconds) : samples_(size_t(seconds * kRate), 0.0) {}
  size_t Size() const { return samples_.size(); }
  double& operator[](size_t i) { return samples_[i]; }

  // A struck bell: a few inharmonic partials dying away.
  void Bell(double at, double freq, double length, double gain) {
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.25}, {8.9, 0.12}};
    // Sound running past the buffer is cut off here, so callers may overshoot the end. `at` must
    // not be negative, since it is converted to an unsigned index.
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      double v = 0;
      for (auto& [ratio, amp] : partials)
        v += amp * std::sin(2 * kPi * freq * ratio * t) * std::exp(-t * (2.5 + ratio * 1.2));
      // The 2.5 ms ramp avoids a click at the strike. Higher partials decay faster: ratio 1.0
      // fades at 3.7 per second, 8.9 at about 13.2.
      samples_[i] += gain * v * std::min(1.0, t * 400);
    }
  }
  void Tone(double at, double freq, double length, double gain, bool square = false) {
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      double s = std::sin(2 * kPi * freq * t);
      if (square)
        s = 0.6 * s + 0.25 * std::sin(6 * kPi * freq * t) + 0.15 * std::sin(10 * kPi * freq * t);
      // Fades in over 5 ms and out over the last 33 ms. Very short tones never reach full level:
      // at length 0.015 the envelope peaks at 0.3.
      const double env = std::min(1.0, t * 200) * std::min(1.0, (length - t) * 30);
      samples_[i] += gain * s * env;
    }
  }
  // Noise through a one-pole low-pass, shaped by `envelope(t)`.
  void Noise(double at, double length, double cutoff, double gain, Random& rnd,
             const std::function<double(double)>& envelope) {
    // A lower cutoff brings `a` nearer 1, giving smoother but quieter noise, hence larger gains
    // for low cutoffs. At 300 Hz `a` is about 0.918.
    const double a = std::exp(-2 * kPi * cutoff / kRate);
    double y = 0;
    for (size_t i = size_t(at * kRate); i < Size() && i < size_t((at + length) * kRate); ++i) {
      const double t = double(i) / kRate - at;
      y = (1 - a) * (rnd.Unit() * 2 - 1) + a * y;
      samples_[i] += gain * y * envelope(t);
    }
  }
  void Save(Output& out, const QString& name) const {
    // The tiny starting value keeps an all-zero wave from dividing by zero.
    double peak = 1e-9;
    for (double s : samples_) peak = std::max(peak, std::abs(s));
    // The loudest sample lands at 80% of full scale, so gains only set the balance within one
    // sound, not its loudness against others.
    const double scale = 0.8 * 32767 / peak;
    QByteArray data;
    for (double s : samples_) {
      // WAV samples are little-endian, so the low byte goes first.
      const int16_t v = int16_t(std::lround(std::clamp(s * scale, -32767.0, 32767.0)));
      data.append(char(v & 0xFF)), data.append(char((v >> 8) & 0xFF));
    }
    const kw::WavFormat format{1, kRate, 16};
    if (!out.Write(QStringLiteral("snd/") + name, kw::EncodeWav(format, data))) return;
    std::printf("snd/%s\n", qUtf8Printable(name));
  }

 private:
  std::vector<double> samples_;
};

}  // namespace

void MakeSounds(Output& out) {
  // Noise draws one number per sample, so changing the length or count of noise calls alters the
  // noise in every later sound.
  Random rnd(4242);
  {  // the tower's chime: four notes and a long ring
    Wave w(3.2);
    const double notes[] = {659.3, 523.3, 587.3, 392.0};
    for (int i = 0; i < 4; ++i) w.Bell(i * 0.5, notes[i], 2.6, 1.0);
    w.Save(out, QStringLiteral("chime.wav"));
  }
  {  // the bakery's door bell
    Wave w(1.0);
    w.Bell(0.0, 1568, 0.9, 0.8), w.Bell(0.12, 1760, 0.8, 0.6), w.Bell(0.26, 1568, 0.7, 0.5);
    w.Save(out, QStringLiteral("bell.wav"));
  }
  {  // a wooden door creaking open and closing
    Wave w(1.2);
    // Writing through w[i] has no bounds check, so this span must stay within the wave's 1.2 s.
    for (size_t i = 0; i < size_t(0.7 * kRate); ++i) {
      const double t = double(i) / kRate;
      const double f = 180 + 90 * std::sin(t * 9) + 40 * t;
      const double phase = 2 * kPi * f * t;
      // Sawtooth from -1 to 1 made from the phase in cycles: 0.25 gives 0.5, 0.75 gives -0.5.
      const double saw = 2 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi) + 0.5));
      w[i] += 0.25 * saw * std::sin(kPi * t / 0.7) * (0.6 + 0.4 * std::sin(t * 70));
    }
    w.Noise(0.85, 0.3, 300, 3.0, rnd, [](double t) { return std::exp(-t * 25); });
    w.Save(out, QStringLiteral("door.wav"));
  }
  {  // footsteps on cobbles
    Wave w(1.4);
    for (int k = 0; k < 5; ++k)
      w.Noise(0.05 + k * 0.26, 0.12, 900, 2.0, rnd, [](double t) { return std::exp(-t * 45); });
    w.Save(out, QStringLiteral("steps.wav"));
  }
  {  // wind over the square
    Wave w(2.5);
    // The 2.5 in the envelope must match the length for the swell to end at zero.
    w.Noise(0, 2.5, 500, 3.0, rnd,
            [](double t) { return std::sin(kPi * t / 2.5) * (0.6 + 0.4 * std::sin(t * 3.1)); });
    w.Save(out, QStringLiteral("wind.wav"));
  }
  {  // clocks ticking in the workshop
    Wave w(1.6);
    for (int k = 0; k < 6; ++k) {
      w.Tone(0.02 + k * 0.25, k % 2 ? 2400 : 2000, 0.015, 0.8);
      w.Noise(0.02 + k * 0.25, 0.03, 4000, 0.8, rnd, [](double t) { return std::exp(-t * 150); });
    }
    w.Save(out, QStringLiteral("tick.wav"));
  }
  {  // a page turned
    Wave w(0.5);
    w.Noise(0, 0.45, 2500, 2.0, rnd,
            [](double t) { return std::sin(kPi * t / 0.45) * std::exp(-t * 3); });
    w.Save(out, QStringLiteral("page.wav"));
  }
  {  // the cat
    Wave w(0.7);
    for (size_t i = 0; i < w.Size(); ++i) {
      const double t = double(i) / kRate;
      // f climbs from 520 to 900 at 0.3 s and returns to 520 at 0.6 s, where min holds it.
      const double f = 520 + 380 * std::sin(kPi * std::min(1.0, t / 0.6));
      const double env = std::sin(kPi * std::min(1.0, t / 0.65));
      double v = 0;
      // Harmonics weaken as 1/h, except the third, raised from 0.33 to about 0.56.
      for (int h = 1; h <= 5; ++h) v += std::sin(2 * kPi * f * h * t) / (h * (h == 3 ? 0.6 : 1.0));
      w[i] += env * v;
    }
    w.Save(out, QStringLiteral("meow.wav"));
  }
  {  // sparkle: the clock comes back to life
    Wave w(1.4);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0};
    // The last note starts at 0.45 s and would end at 1.45 s, so the buffer trims it slightly.
    for (int i = 0; i < 6; ++i) w.Bell(i * 0.09, notes[i], 1.0, 0.5);
    w.Save(out, QStringLiteral("sparkle.wav"));
  }
  {  // a festival fanfare
    Wave w(1.6);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i) w.Tone(i * 0.16, notes[i], i == 3 ? 0.9 : 0.15, 0.5, true);
    // Both join the last melody note, which starts at 3 * 0.16 = 0.48 s, to form a held chord.
    w.Tone(0.48, 659.3, 0.9, 0.3, true), w.Tone(0.48, 784.0, 0.9, 0.3, true);
    w.Save(out, QStringLiteral("fanfare.wav"));
  }
  {  // a firework: a whistle up, then the burst
    Wave w(2.0);
    for (size_t i = 0; i < size_t(0.7 * kRate); ++i) {
      const double t = double(i) / kRate;
      // The phase is the integral of a rising frequency, 800 + 1800t, so the whistle sweeps from
      // 800 to 2060 Hz.
      w[i] += 0.15 * std::sin(2 * kPi * (800 * t + 900 * t * t)) * std::min(1.0, t * 20);
    }
    w.Noise(0.7, 1.3, 250, 6.0, rnd, [](double t) { return std::exp(-t * 3.5); });
    w.Noise(0.75, 1.0, 3000, 0.6, rnd,
            [](double t) { return std::exp(-t * 4) * (0.5 + 0.5 * std::sin(t * 90)); });
    w.Save(out, QStringLiteral("firework.wav"));
  }
}

}  // namespace story_art
