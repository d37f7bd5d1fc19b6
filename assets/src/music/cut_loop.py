#!/usr/bin/env python3
"""Cuts one seamless loop out of a rendering that played the tune twice: the second pass, which
begins with the first pass's echo ringing on. Mixes to mono at the rendering's rate and brings the
loudest moment to -1 dB. Plain Python.

Usage: cut_loop.py IN.wav OUT.wav LOOP_SECONDS
"""
import array
import sys
import wave


def main():
    source, target, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    with wave.open(source, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2:
            sys.exit(f"cut_loop: {source}: 16-bit samples expected, found {8 * width}-bit")
        frames = w.readframes(w.getnframes())
    samples = array.array("h", frames)
    if sys.byteorder == "big":
        samples.byteswap()
    mono = [sum(samples[i:i + channels]) / channels for i in range(0, len(samples), channels)]
    length = int(round(seconds * rate))
    if len(mono) < 2 * length:
        mono += [0.0] * (2 * length - len(mono))
    loop = mono[length:2 * length]
    peak = max(1.0, max(abs(s) for s in loop))
    gain = 0.89 * 32767 / peak
    out = array.array("h", (int(max(-32767, min(32767, round(s * gain)))) for s in loop))
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(target, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())
    print(f"{target}: {seconds:.2f} s at {rate} Hz, gain {gain:.2f}")


if __name__ == "__main__":
    main()
