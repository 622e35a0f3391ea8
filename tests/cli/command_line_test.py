#!/usr/bin/env python3
"""pelvoran-export as a shell user runs it: a table of command lines, each with its exit status,
the bytes on standard output and the first line on standard error; standard input and output as
"-", a pipe, a FIFO, a terminal through a pty, and the progress line on a terminal.
Usage: command_line_test.py PROGRAM PROJECT.pvd"""

import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import threading

PROGRAM, PROJECT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SEE_HELP = "詳しくは pelvoran-export --help を見てください"
failures = []


def environment(**more):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["LC_ALL"] = "C.UTF-8"  # the system's reasons in English, whatever the machine says
    env.update(more)
    return env


def run(args, stdin=b"", cwd=None, pass_fds=(), env=None):
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, cwd=cwd, pass_fds=pass_fds,
                          env=env or environment(), timeout=120)


def first_line(err):
    return err.decode("utf-8", "replace").split("\n")[0]


def check(name, result, status, out, err_line):
    """`out` is bytes or a function of the bytes; `err_line` the first line, "" for no output."""
    problems = []
    if result.returncode != status:
        problems.append(f"exit {result.returncode}, not {status}")
    if callable(out):
        if not out(result.stdout):
            problems.append(f"stdout {result.stdout[:60]!r}")
    elif result.stdout != out:
        problems.append(f"stdout {result.stdout[:60]!r} is not {out[:60]!r}")
    if first_line(result.stderr) != err_line:
        problems.append(f"stderr {first_line(result.stderr)!r} is not {err_line!r}")
    if problems:
        failures.append(f"{name}: " + "; ".join(problems) + f" (stderr {result.stderr.decode('utf-8', 'replace')!r})")


def read_all(path):
    with open(path, "rb") as f:
        return f.read()


def through_pty(args, stdout_pty, stderr_pty, env, cwd):
    """Runs with standard output or standard error (or both) on a terminal; gives the exit
    status, what came through the terminal and what came through the pipes."""
    leader, follower = pty.openpty()
    out = follower if stdout_pty else subprocess.PIPE
    err = follower if stderr_pty else subprocess.PIPE
    child = subprocess.Popen([PROGRAM] + args, stdin=subprocess.DEVNULL, stdout=out, stderr=err, env=env, cwd=cwd)
    os.close(follower)
    seen = b""
    while True:
        ready, _, _ = select.select([leader], [], [], 120)
        if not ready:
            child.kill()
            break
        try:
            piece = os.read(leader, 65536)
        except OSError:  # the terminal's last writer closed it
            break
        if not piece:
            break
        seen += piece
    piped_out = child.stdout.read() if child.stdout else b""
    piped_err = child.stderr.read() if child.stderr else b""
    child.wait(timeout=120)
    os.close(leader)
    return child.returncode, seen, piped_out, piped_err


def main():
    work = tempfile.mkdtemp()
    try:
        cases(work)
        terminal_cases(work)
    finally:
        shutil.rmtree(work)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


def cases(d):
    project = os.path.join(d, "t.pvd")
    shutil.copy(PROJECT, project)
    bytes_of = {}
    for ext in ("bmp", "png", "jpg", "svg"):
        path = os.path.join(d, "reference." + ext)
        assert run([project, path]).returncode == 0, ext
        bytes_of[ext] = read_all(path)
    png = bytes_of["png"]
    text = read_all(project)
    version = run(["--version"]).stdout
    assert version.startswith(b"pelvoran-export "), version
    out = lambda name: os.path.join(d, name)

    table = [
        # GNU conventions: abbreviations, "=", "--", options after the file names.
        ("abbreviation", ["--vers"], b"", 0, version, ""),
        ("abbreviated help", ["--he"], b"", 0, lambda o: o.decode().startswith("使い方: pelvoran-export [オプション]"), ""),
        ("-h", ["-h"], b"", 0, lambda o: o.decode().startswith("使い方: pelvoran-export [オプション]"), ""),
        ("value after =", ["--format=png", project, "-"], b"", 0, png, ""),
        ("abbreviated with =", ["--form=png", project, "-"], b"", 0, png, ""),
        ("option after file names", [project, "-", "--format", "png"], b"", 0, png, ""),
        ("-- ends the options", ["--format", "png", "--", "-name.pvd", "-"], b"", 1, b"",
         f"ファイル {d}/-name.pvd は開けません."),
        # "-" both ways.
        ("- in and out", ["--format", "png", "-", "-"], text, 0, png, ""),
        ("- in", ["-", out("from-stdin.png")], text, 0, b"", ""),
        ("- out needs --format", [project, "-"], b"", 2, b"",
         "pelvoran-export: 出力 - (標準出力) の形式は --format で指定してください"),
        ("standard input once", ["--template", "-", "--text-file", "-", "--batch", d], b"", 2, b"",
         "pelvoran-export: 標準入力 (-) を読めるのは一度だけです"),
        ("- as a batch input", ["--format", "png", "--batch", d, "-"], b"", 2, b"",
         "pelvoran-export: --batch の入力ファイルに - (標準入力) は使えません"),
        ("empty standard input, as an empty file", ["--format", "png", "-", "-"], b"", 1, b"",
         "リストのインデックスが範囲を超えています (1)"),
        # Format names in any case, jpg for jpeg.
        *[(f"--format {name}", ["--format", name, project, "-"], b"", 0, bytes_of[ext], "")
          for name, ext in (("bmp", "bmp"), ("BMP", "bmp"), ("png", "png"), ("PNG", "png"), ("Png", "png"),
                            ("jpeg", "jpg"), ("JPEG", "jpg"), ("jpg", "jpg"), ("Jpg", "jpg"), ("svg", "svg"),
                            ("SVG", "svg"))],
        ("--format gif", ["--format", "gif", project, "-"], b"", 2, b"",
         "pelvoran-export: 形式 'gif' は使えません (bmp, png, jpeg, svg のいずれか)"),
        # Wrong options: one line naming the fault, then where to read more.
        ("unknown option", ["--colour", project, out("x.png")], b"", 2, b"", "pelvoran-export: オプション '--colour' はありません"),
        ("unknown short option", ["-x", project, out("x.png")], b"", 2, b"", "pelvoran-export: オプション '-x' はありません"),
        ("ambiguous abbreviation", ["--te", "x"], b"", 2, b"",
         "pelvoran-export: オプション '--te' はあいまいです (--template, --text, --text-file, --text-encoding のどれか)"),
        ("value for a flag", ["--bold=yes", project, out("x.png")], b"", 2, b"", "pelvoran-export: オプション --bold は値を取りません"),
        ("missing value", ["--format"], b"", 2, b"", "pelvoran-export: オプション --format には値が必要です"),
        ("missing abbreviated value", ["--anti"], b"", 2, b"", "pelvoran-export: オプション --antialias には値が必要です"),
        # The option a fault concerns.
        ("--name-pattern without --template", ["--name-pattern", "{n}", project, out("x.png")], b"", 2, b"",
         "pelvoran-export: --name-pattern には --template と --text-file が必要です"),
        ("--save-project without --template", ["--save-project", out("p.pvd"), project, out("x.png")], b"", 2, b"",
         "pelvoran-export: --save-project には --template と --text が必要です"),
        ("--first-line without --text-file", ["--template", project, "--text", "あ", "--first-line", "3", out("x.png")], b"",
         2, b"", "pelvoran-export: --first-line は --text-file と一緒にだけ使えます"),
        ("--first-line 0", ["--template", project, "--text-file", "-", "--first-line", "0", "--batch", d], b"", 2, b"",
         "pelvoran-export: --first-line の '0' は 1 から 999999999 までの整数ではありません"),
        ("--first-line x", ["--template", project, "--text-file", "-", "--first-line", "1x", "--batch", d], b"", 2, b"",
         "pelvoran-export: --first-line の '1x' は 1 から 999999999 までの整数ではありません"),
        ("--text-encoding without --text-file", ["--template", project, "--text", "あ", "--text-encoding", "cp932",
                                                 out("x.png")], b"", 2, b"",
         "pelvoran-export: --text-encoding は --text-file と一緒にだけ使えます"),
        ("--text-encoding without --template", ["--text-encoding", "cp932", project, out("x.png")], b"", 2, b"",
         "pelvoran-export: --text-encoding は --text-file と一緒にだけ使えます"),
        ("unknown text encoding", ["--template", project, "--text-file", "-", "--text-encoding", "latin1", "--batch", d],
         b"", 2, b"", "pelvoran-export: --text-encoding の 'latin1' は使えません (utf-8, cp932 のいずれか)"),
        ("unknown name field", ["--template", project, "--text-file", "-", "--name-pattern", "{x}", "--batch", d], b"", 2,
         b"", "pelvoran-export: --name-pattern の {x} は使えません ({n} と {text} が使えます)"),
        ("--save-project onto the template", ["--template", project, "--text", "あ", "--save-project", project], b"", 1,
         b"", f"{d}/t.pvd は --template で読むファイルなので書き込みません."),
        ("image onto the text file", ["--template", project, "--text", "あ", out("lines.png")], b"", 0, b"", ""),
        # The batch folder, once, with the system's reason.
        ("missing folder", ["--format", "png", "--batch", out("none"), project], b"", 1, b"",
         f"出力フォルダー {d}/none を使えません: No such file or directory."),
        ("folder that is a file", ["--format", "png", "--batch", project, project], b"", 1, b"",
         f"出力フォルダー {project} を使えません: Not a directory."),
        ("missing folder of the lines", ["--template", project, "--text-file", "-", "--batch", out("none")], b"a\nb\n", 1,
         b"", f"出力フォルダー {d}/none を使えません: No such file or directory."),
        # The font that draws instead is named; an installed one is not warned of.
        ("missing font", ["--font", "NoSuchFamily", project, out("font.png")], b"", 0, b"",
         lambda line: line.startswith("pelvoran-export: 警告: フォント NoSuchFamily が見つからないため、")),
        *[(f"installed font {family}", ["--font", family, project, out("font.png")], b"", 0, b"", "")
          for family in ("IPAGothic", "ipagothic", "IPAゴシック", "ＭＳ Ｐゴシック", "Arial")],
    ]
    for name, args, stdin, status, stdout, err in table:
        result = run(args, stdin=stdin, cwd=d)
        if callable(err):
            ok = err(first_line(result.stderr))
            err = first_line(result.stderr) if ok else "(a line that the case accepts)"
        check(name, result, status, stdout, err)

    # A usage error is those two lines and nothing more.
    result = run(["--colour"])
    if result.stderr.decode() != "pelvoran-export: オプション '--colour' はありません\n" + SEE_HELP + "\n":
        failures.append(f"usage error text: {result.stderr.decode()!r}")
    if read_all(out("from-stdin.png")) != png:
        failures.append("- as the input wrote another image")

    streams(d, project, text, png)


def streams(d, project, text, png):
    # A pipe as /dev/fd/N, as a shell's <(...) gives it.
    reader, writer = os.pipe()
    feeder = threading.Thread(target=lambda: (os.write(writer, text), os.close(writer)))
    feeder.start()
    check("pipe as /dev/fd/N", run(["--format", "png", f"/dev/fd/{reader}", "-"], pass_fds=(reader,)), 0, png, "")
    feeder.join()
    os.close(reader)

    # A FIFO, whose writer comes after the reader.
    fifo = os.path.join(d, "fifo")
    os.mkfifo(fifo)
    feeder = threading.Thread(target=lambda: open(fifo, "wb").write(text))
    feeder.start()
    check("FIFO", run(["--format", "png", fifo, "-"]), 0, png, "")
    feeder.join()

    # The text file from a pipe, numbered from --first-line.
    folder = os.path.join(d, "lines")
    os.mkdir(folder)
    check("text file from standard input",
          run(["--template", project, "--text-file", "-", "--first-line", "41", "--name-pattern", "ep{n}_{text}", "--batch",
               folder], stdin="第1話\n\n第3話\n".encode()), 0, b"", "")
    names = sorted(os.listdir(folder))
    if names != ["ep0041_第1話.png", "ep0043_第3話.png"]:
        failures.append(f"strips of standard input: {names}")

    # A Shift-JIS text file from a pipe, read as --text-encoding says; without it, refused as a
    # whole under the name the user gave; a NUL line from a pipe is one line's fault.
    folder = os.path.join(d, "cp932 lines")
    os.mkdir(folder)
    cp932 = "第1話\r\nｱ\r\n".encode("cp932")
    check("CP932 text file from standard input",
          run(["--template", project, "--text-file", "-", "--text-enc=CP932", "--name-pattern", "{text}", "--batch", folder],
              stdin=cp932), 0, b"", "")
    names = sorted(os.listdir(folder))
    if names != ["第1話.png", "ｱ.png"]:
        failures.append(f"strips of a CP932 standard input: {names}")
    check("CP932 text file from standard input, read as UTF-8",
          run(["--template", project, "--text-file", "-", "--batch", folder], stdin=cp932), 1, b"",
          "ファイル - は UTF-8 ではありません (Shift-JIS (CP932) のファイルは --text-encoding cp932 で読めます)")
    check("NUL line from standard input",
          run(["--template", project, "--text-file", "-", "--name-pattern", "nul{n}", "--batch", folder],
              stdin=b"a\nb\0c\nd\n"), 1, b"", "- の 2 行目: 行に NUL (0x00) のバイトがあります.")
    names = sorted(n for n in os.listdir(folder) if n.startswith("nul"))
    if names != ["nul0001.png", "nul0003.png"]:
        failures.append(f"strips of standard input with a NUL line: {names}")

    # Standard input under the size limit of files.
    with open("/dev/zero", "rb") as endless:
        result = subprocess.run([PROGRAM, "--format", "png", "-", "-"], stdin=endless, capture_output=True, env=environment(),
                                timeout=300)
    check("endless standard input", result, 1, b"", "ファイル - は大きすぎて開けません.")

    # NUL bytes from standard input are what they are in a file.
    check("NUL before the project on standard input", run(["--format", "png", "-", "-"], stdin=b"\0" + text), 1, b"",
          "リストのインデックスが範囲を超えています (1)")
    # The image for standard output is made in $TMPDIR; one that is not there is the error of
    # a file that cannot be created.
    check("standard output without a temporary folder",
          run(["--format", "png", project, "-"], env=environment(TMPDIR=os.path.join(d, "none"))), 1, b"",
          "ファイル - を作成できません.")

    # The text file as a FIFO.
    fifo = os.path.join(d, "lines-fifo")
    os.mkfifo(fifo)
    feeder = threading.Thread(target=lambda: open(fifo, "wb").write("第5話\n".encode()))
    feeder.start()
    check("text file as a FIFO", run(["--template", project, "--text-file", fifo, "--first-line", "5", "--batch", folder]),
          0, b"", "")
    feeder.join()
    if "0005.png" not in os.listdir(folder):
        failures.append(f"strips of a FIFO: {sorted(os.listdir(folder))}")

    # A FIFO where a file is expected and not named by the user does not hang the run: the
    # project's own first check of a UTF-8 file reads only regular files. (A batch input that
    # is a FIFO is read, since the user named it.)
    check("FIFO as a batch input", run(["--format", "png", "--batch", folder, fifo_with(d, text)]), 0, b"", "")


def fifo_with(d, text):
    fifo = os.path.join(d, "batch-fifo")
    os.mkfifo(fifo)
    threading.Thread(target=lambda: open(fifo, "wb").write(text), daemon=True).start()
    return fifo


def terminal_cases(d):
    project = os.path.join(d, "t.pvd")
    # An image is not written to a terminal, as gzip refuses.
    status, seen, _, err = through_pty(["--format", "png", project, "-"], True, False, environment(), d)
    if status != 1 or seen != b"" or first_line(err) != "画像は端末には書き出しません。標準出力をファイルかパイプにつないでください.":
        failures.append(f"image to a terminal: exit {status}, terminal {seen[:40]!r}, stderr {err!r}")

    # Blank lines at the end make no strip and are not counted.
    lines = ("".join(f"第{n}話\n" for n in range(1, 21)) + "\n \u3000\n").encode()
    with open(os.path.join(d, "lines.txt"), "wb") as f:
        f.write(lines)
    folder = os.path.join(d, "progress")
    os.mkdir(folder)
    batch = ["--template", project, "--text-file", os.path.join(d, "lines.txt"), "--batch", folder]
    # The tests' knob: the line at once instead of after a second.
    now = environment(PELVORAN_EXPORT_PROGRESS_DELAY_MS="0")
    status, seen, _, _ = through_pty(batch, False, True, now, d)
    shown = seen.decode("utf-8", "replace")
    if status != 0 or "\r1 / 20 (5%) 0001.png\x1b[K" not in shown or "\r20 / 20 (100%) 0020.png\x1b[K" not in shown \
            or not shown.endswith("\r\x1b[K"):
        failures.append(f"progress on a terminal: exit {status}, {shown!r}")
    status, seen, _, _ = through_pty(batch + ["--quiet"], False, True, now, d)
    if status != 0 or seen != b"":
        failures.append(f"--quiet on a terminal: exit {status}, {seen!r}")
    result = run(batch, env=now)
    if result.returncode != 0 or result.stderr != b"":
        failures.append(f"progress without a terminal: exit {result.returncode}, {result.stderr!r}")


if __name__ == "__main__":
    sys.exit(main())
