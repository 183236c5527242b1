"""Plays the game through the headless runner one command at a time, to write scenario scripts.

The runner reads a whole script and replays it from the start, so every step here runs the
script so far plus one more command (or one probe: an `expect` bound to fail, whose FAIL line
names the value found). The game is deterministic for a seed, so the commands collected here
replay to the same transcript.
"""
import os
import re
import shutil
import subprocess
import tempfile

FOUND = re.compile(r'but found "(.*)"$')
UNANSWERED = re.compile(r"a confirmation came with no answer queued: (.*)$")


class Player:
    def __init__(self, program, game_dir, seed, answer=None, save=None):
        self.program = program
        self.initial_save = save  # the save file every run starts from; none: the game folder's
        self.game_dir = game_dir
        self.seed = seed
        self.lines = []          # the script so far
        self.transcript = []     # its transcript
        self.answer = answer or (lambda question: "no")
        self.tmp = tempfile.mkdtemp(prefix="scriptplay-")
        self.runs = 0

    def _run(self, lines):
        self.runs += 1
        script = os.path.join(self.tmp, "script.txt")
        save = os.path.join(self.tmp, "my.dat")
        if os.path.exists(save):
            os.remove(save)
        if self.initial_save:
            shutil.copyfile(self.initial_save, save)
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        p = subprocess.run([self.program, "--headless", "--seed", str(self.seed), "--game-dir", self.game_dir,
                            "--save", save, "--script", script], capture_output=True, text=True, timeout=600)
        return p.returncode, p.stdout.splitlines(), p.stderr

    def comment(self, text):
        self.lines.append("# " + text)

    def do(self, command):
        """Appends a command; any Yes/No question it raises gets an answer queued before it."""
        answers = []
        while True:
            trial = self.lines + answers + [command]
            rc, out, err = self._run(trial)
            m = UNANSWERED.search(err)
            if m:
                answers.append("answer " + self.answer(m.group(1)))
                continue
            if rc != 0:
                raise RuntimeError("%s -> rc %d\n%s\n%s" % (command, rc, err, "\n".join(out[-30:])))
            new = out[len(self.transcript):]
            self.lines = trial
            self.transcript = out
            return new

    def get(self, path):
        rc, out, err = self._run(self.lines + ["expect %s \x01" % path])
        m = FOUND.search(err.strip().splitlines()[-1]) if err.strip() else None
        if not m:
            raise RuntimeError("probe %s: %s" % (path, err))
        return m.group(1)

    def num(self, path):
        return int(self.get(path))

    def shown(self, name):
        return self.get("visible." + name) == "1"

    def finish(self, save_to):
        """Runs the whole script once more and keeps the save file it leaves."""
        self._run(self.lines)
        shutil.copyfile(os.path.join(self.tmp, "my.dat"), save_to)

    def save(self, path, header):
        with open(path, "w", encoding="utf-8") as f:
            f.write(header)
            f.write("\n".join(self.lines) + "\n")

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)
