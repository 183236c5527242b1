#!/usr/bin/env python3
"""Makes a piece of the game's music into a recording the page loops without a seam.

  loop_music.py ONE.wav TWO.wav OUT.wav OUT.json

ONE.wav is FluidSynth playing the piece once, to the end of its last ringing note; TWO.wav is it
playing the piece twice without resetting the synthesiser between, as the desktop's player loops
it. Their difference in length is the piece's period P; ONE's length past P is how long notes ring
on (T). The recording kept is TWO's first P + T samples: played from its start, it begins as the
piece begins, and from T on it is the piece with the last bars' notes still ringing into its
beginning, as a loop sounds. The page loops it from T to P + T. The last few milliseconds before
the loop's end are faded into the samples before T, so the jump back lands where it left whatever
the synthesiser's chorus and reverb were doing. OUT.json gives the loop's start and end in seconds.
Exit status: 0 written, 1 the recordings cannot make a loop."""
import array
import json
import sys
import wave

FADE_MS = 20


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit samples")
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            samples.byteswap()
        return w.getnchannels(), w.getframerate(), samples


def main():
    one_path, two_path, out_wav, out_json = sys.argv[1:5]
    channels, rate, one = read(one_path)
    channels2, rate2, two = read(two_path)
    if (channels, rate) != (channels2, rate2):
        print("loop_music: the two recordings differ in format", file=sys.stderr)
        return 1
    period = (len(two) - len(one)) // channels  # frames
    ring = len(one) // channels - period
    fade = rate * FADE_MS // 1000
    if period <= 0 or ring < fade or period + ring > len(two) // channels:
        print(f"loop_music: no loop in {one_path} and {two_path} (period {period}, ring {ring})", file=sys.stderr)
        return 1
    kept = two[: (period + ring) * channels]
    end = period + ring
    for k in range(fade):
        w = (k + 1) / fade
        for c in range(channels):
            at, back = (end - fade + k) * channels + c, (ring - fade + k) * channels + c
            kept[at] = int(round(kept[at] * (1 - w) + kept[back] * w))
    if sys.byteorder != "little":
        kept.byteswap()
    with wave.open(out_wav, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(kept.tobytes())
    with open(out_json, "w") as f:
        json.dump({"loopStart": ring / rate, "loopEnd": end / rate}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
