"""Synthesises every sound and tune with sox."""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

RATE = '44100'
NOTES = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}


def hz(note):
    """'C5', 'F#4', 'Bb3' -> frequency."""
    n, rest = note[0], note[1:]
    semi = NOTES[n]
    if rest.startswith('#'):
        semi, rest = semi + 1, rest[1:]
    elif rest.startswith('b'):
        semi, rest = semi - 1, rest[1:]
    return 440.0 * 2 ** ((semi + 12 * (int(rest) - 4)) / 12.0)


def sox(*args):
    subprocess.run(['sox', '-V1', '-R'] + [str(a) for a in args], check=True)


class Work:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def name(self):
        self.n += 1
        return os.path.join(self.tmp, 'p%05d.wav' % self.n)

    def synth(self, dur, *wave, fx=()):
        out = self.name()
        sox('-n', '-r', RATE, '-c', '1', '-b', '16', out, 'synth', dur, *wave, *fx)
        return out

    def silence(self, dur):
        return self.synth(dur, 'sine', 0, fx=('vol', 0))

    def note(self, note, dur, wave='pluck', vol=0.5, hold=None):
        if note is None:
            return self.silence(dur)
        h = hold or dur
        fade_out = min(h * 0.6, 0.25)
        out = self.synth(h, wave, '%.2f' % hz(note), fx=('fade', 'q', 0.005, h, fade_out, 'vol', vol))
        if h < dur:
            out = self.cat([out, self.silence(dur - h)])
        return out

    def cat(self, parts):
        out = self.name()
        sox(*parts, out)
        return out

    def mix(self, parts):
        if len(parts) == 1:
            return parts[0]
        out = self.name()
        sox('-m', *parts, out)
        return out

    def voice(self, seq, beat, wave='pluck', vol=0.5, legato=1.0):
        """seq: list of (note or None or a chord tuple, beats)."""
        parts = []
        for n, beats in seq:
            d = beat * beats
            if isinstance(n, tuple):
                parts.append(self.mix([self.note(x, d, wave, vol / len(n) * 1.6, d * legato) for x in n]))
            else:
                parts.append(self.note(n, d, wave, vol, d * legato))
        return self.cat(parts)


def finish(src, dest, fx=(), stereo=True):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    chans = ['-c', '2'] if stereo else ['-c', '1']
    extra = ['-C', '4'] if dest.endswith('.ogg') else ['-C', '128']
    sox(src, *extra, *chans, dest, *fx, 'gain', '-n', '-2')


def effects(w, out):
    S = os.path.join(out, 'sounds')
    jobs = {}
    jobs['buttontouch.mp3'] = w.synth(0.09, 'sine', '900-520', fx=('fade', 'q', 0.003, 0.09, 0.05))
    jobs['validlevelselect.mp3'] = w.cat([w.note('C6', 0.09), w.note('G6', 0.3)])
    jobs['invalidlevelselect.mp3'] = w.synth(0.22, 'square', '190-130', fx=('lowpass', 900, 'fade', 'q', 0.005, 0.22, 0.12, 'vol', 0.5))
    jobs['backscreen.mp3'] = w.synth(0.32, 'pinknoise', fx=('sinc', '300-2500', 'fade', 'h', 0.12, 0.32, 0.18, 'vol', 0.7))
    jobs['connectItems.mp3'] = w.mix([w.note('E6', 0.12, 'pluck', 0.6), w.note('E7', 0.12, 'sine', 0.15, 0.06)])
    boom = w.synth(0.9, 'brownnoise', fx=('lowpass', 700, 'fade', 'q', 0.003, 0.9, 0.8))
    thump = w.synth(0.4, 'sine', '90-40', fx=('fade', 'q', 0.002, 0.4, 0.35))
    jobs['Bomb.mp3'] = w.mix([boom, thump])
    jobs['fire.mp3'] = w.synth(0.8, 'pinknoise', fx=('highpass', 600, 'tremolo', 23, 90, 'fade', 'q', 0.05, 0.8, 0.4, 'vol', 0.6))
    jobs['CannotCut.mp3'] = w.mix([w.synth(0.16, 'sine', '150-90', fx=('fade', 'q', 0.002, 0.16, 0.12)),
                                   w.synth(0.03, 'whitenoise', fx=('lowpass', 2000, 'vol', 0.3))])
    tick = w.synth(0.04, 'square', 2200, fx=('highpass', 1200, 'fade', 'q', 0.001, 0.04, 0.035, 'vol', 0.45))
    tock = w.synth(0.04, 'square', 1500, fx=('highpass', 900, 'fade', 'q', 0.001, 0.04, 0.035, 'vol', 0.45))
    gap = w.silence(0.46)
    jobs['ticktak.mp3'] = w.cat([tick, gap, tock, gap])
    down = w.cat([w.note('G5', 0.14, 'triangle', 0.5), w.note('E5', 0.14, 'triangle', 0.5),
                  w.note('C5', 0.14, 'triangle', 0.5), w.note('G4', 0.4, 'triangle', 0.5)])
    jobs['timeoverbyGlassHour.mp3'] = down
    jobs['Hourglass_timeover.mp3'] = w.mix([down, w.cat([w.silence(0.42), w.synth(0.4, 'sawtooth', '110-80', fx=('lowpass', 600, 'fade', 'q', 0.01, 0.4, 0.3, 'vol', 0.3))])])
    up = [w.note(n, 0.07, 'pluck', 0.5) for n in ('C5', 'E5', 'G5', 'C6', 'E6', 'G6')]
    jobs['increaseTime.mp3'] = w.mix([w.cat(up + [w.note('C7', 0.4, 'sine', 0.3)]),
                                      w.synth(0.82, 'sine', '800-2400', fx=('fade', 'q', 0.05, 0.82, 0.3, 'vol', 0.1))])
    jobs['effect2.ogg'] = w.synth(0.16, 'sine', '420-1100', fx=('fade', 'q', 0.005, 0.16, 0.1, 'vol', 0.6))
    bell = lambda n, d: w.mix([w.note(n, d, 'sine', 0.5), w.synth(d, 'sine', '%.1f' % (hz(n) * 2.76), fx=('fade', 'q', 0.002, d, d * 0.9, 'vol', 0.12))])
    jobs['newTarget.ogg'] = w.cat([bell('G6', 0.12), bell('C7', 0.55)])
    for name, src in jobs.items():
        yield src, os.path.join(S, name)


def win_tune(w):
    b = 0.16
    mel = [('C5', 1), ('E5', 1), ('G5', 1), ('C6', 2), ('G5', 1), ('C6', 4), (None, 1),
           ('A5', 1), ('B5', 1), ('C6', 1), ('D6', 1), ('E6', 6)]
    bass = [(('C3', 'G3'), 6), (('F3', 'C4'), 4), (('G3', 'D4'), 4), (('C3', 'G3', 'C4'), 6)]
    return w.mix([w.voice(mel, b, 'pluck', 0.55), w.voice(bass, b, 'triangle', 0.3)])


def lose_tune(w):
    b = 0.22
    mel = [('G4', 2), ('F#4', 2), ('F4', 2), ('E4', 6), (None, 2)]
    bass = [('C3', 2), ('B2', 2), ('Bb2', 2), ('A2', 8)]
    return w.mix([w.voice(mel, b, 'triangle', 0.5, 0.9), w.voice(bass, b, 'sine', 0.4, 0.9)])


def music(w):
    """An eight-bar loop in C: C Am F G | C Am Dm G, 120 beats a minute."""
    b = 0.25  # an eighth note
    chords = [('C4', 'E4', 'G4'), ('A3', 'C4', 'E4'), ('F3', 'A3', 'C4'), ('G3', 'B3', 'D4'),
              ('C4', 'E4', 'G4'), ('A3', 'C4', 'E4'), ('D4', 'F4', 'A4'), ('G3', 'B3', 'D4')]
    roots = ['C3', 'A2', 'F2', 'G2', 'C3', 'A2', 'D3', 'G2']
    melody = [
        [('E5', 1), ('G5', 1), ('C6', 2), ('G5', 1), ('E5', 1), ('G5', 2)],
        [('A5', 1), ('G5', 1), ('E5', 2), ('C5', 2), ('E5', 2)],
        [('F5', 1), ('A5', 1), ('C6', 2), ('A5', 1), ('F5', 1), ('A5', 2)],
        [('G5', 2), ('F5', 1), ('E5', 1), ('D5', 4)],
        [('E5', 1), ('G5', 1), ('C6', 2), ('D6', 1), ('C6', 1), ('G5', 2)],
        [('A5', 1), ('C6', 1), ('E6', 2), ('D6', 1), ('C6', 1), ('A5', 2)],
        [('F5', 1), ('E5', 1), ('D5', 2), ('F5', 1), ('A5', 1), ('D6', 2)],
        [('B5', 2), ('G5', 1), ('A5', 1), ('B5', 2), ('D5', 2)],
    ]
    mel = w.voice([n for bar in melody for n in bar], b, 'pluck', 0.45)
    pad = w.voice([(c, 1) for c in chords for _ in range(8)], b, 'triangle', 0.14, 0.6)
    bass = w.voice([(r, 2) for r in roots for _ in range(4)], b, 'sine', 0.4, 0.8)
    hat = w.synth(0.03, 'whitenoise', fx=('highpass', 7000, 'fade', 'q', 0.001, 0.03, 0.025, 'vol', 0.12))
    hats = w.cat([hat, w.silence(b * 2 - 0.03)] * 32)
    return w.mix([mel, pad, bass, hats])


def main(out):
    with tempfile.TemporaryDirectory() as tmp:
        w = Work(tmp)
        jobs = list(effects(w, out))
        jobs.append((win_tune(w), os.path.join(out, 'sounds', 'winning.mp3')))
        jobs.append((lose_tune(w), os.path.join(out, 'sounds', 'gameover.mp3')))
        jobs.append((music(w), os.path.join(out, 'sounds', 'background.ogg')))
        with ThreadPoolExecutor(os.cpu_count()) as ex:
            list(ex.map(lambda j: finish(*j), jobs))


if __name__ == '__main__':
    main(sys.argv[1])
