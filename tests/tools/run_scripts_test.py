#!/usr/bin/env python3
"""tools/run.sh fails loudly and stops every program it starts; tools/test.sh fails an empty run;
tools/bench.sh stops at a failed build.

Each test copies the real scripts into a small tree of its own, with a CMake project of one
file in place of the app's, and stand-ins for the programs run.sh starts: the stand-in service
(which can be told not to start; the built one where its state file is the matter), and the
app, which starts a detached payment app as the real one does, writes chatter and its own
messages to its error output, and ends when told. The X server is TigerVNC's own.
"""
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPTS = ["tools/run.sh", "tools/display.sh", "tools/build.sh", "tools/test.sh", "tools/standin/env.sh"]
WAIT_SECONDS = 60

# Each stub, as every Qt program does, says so when it finds no runtime folder.
STANDIN = r"""#!/usr/bin/env bash
[ -n "${XDG_RUNTIME_DIR:-}" ] || echo "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'" >&2
if [ "$1" = --print-env ]; then
  echo "export MOVANTA_HOST_INTERFACE=http://127.0.0.1:$3"
  echo "export MOVANTA_NET_TRUSTEDCERTIFICATES=$STUB_CERTIFICATE"
  exit 0
fi
echo $$ >"$STUB_DIR/standin.pid"
echo "$@" >"$STUB_DIR/standin.args"
if [ -n "${STUB_STANDIN_FAILS:-}" ]; then
  echo "cannot listen on 127.0.0.1:$2" >&2
  exit 1
fi
echo "listening on http://127.0.0.1:$2"
echo "listening on https://127.0.0.1:$(($2 + 1))"
echo "sms 13800138000 activation 123456"
exec sleep 600
"""

# Qt writes an uncategorised message through the pattern with the category "default".
APP = r"""#!/usr/bin/env bash
env >"$STUB_DIR/app.env"
[ -n "${XDG_RUNTIME_DIR:-}" ] || printf '%s\n' "$QT_MESSAGE_PATTERN" \
  | sed "s/%{category}/default/; s#%{message}#QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'#" >&2
setsid -f bash -c 'echo $$ >"$STUB_DIR/payapp.pid"; exec sleep 600' </dev/null >/dev/null 2>&1
echo "[1216/182233.123456:ERROR:ssl_client_socket_impl.cc(983)] handshake failed; returned -1" >&2
echo "qt.network.ssl: QSslSocket::connectToHostEncrypted: TLS initialization failed" >&2
printf '%s\n' "$QT_MESSAGE_PATTERN" | sed 's/%{category}/qt.qpa.xcb/; s/%{message}/XInputEnable failed/' >&2
printf '%s\n' "$QT_MESSAGE_PATTERN" | sed 's/%{category}/default/; s/%{message}/Sandboxing disabled by user./' >&2
printf '%s\n' "$QT_MESSAGE_PATTERN" | sed 's/%{category}/default/; s/%{message}/movanta: the app says hello/' >&2
echo "movanta: cannot take the single-instance socket" >&2
echo $$ >"$STUB_DIR/app.pid"
while [ ! -e "$STUB_DIR/quit" ]; do sleep 0.05; done
exit "$(cat "$STUB_DIR/quit")"
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A child of nobody here that ended and waits to be reaped is gone as well.
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] != "Z"


def wait_until(condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


class RunScriptsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="run-scripts-test-")
        self.stubs = os.path.join(self.root, "stubs")
        os.makedirs(self.stubs)
        for script in SCRIPTS:
            os.makedirs(os.path.dirname(os.path.join(self.root, script)), exist_ok=True)
            shutil.copy(os.path.join(REPO, script), os.path.join(self.root, script))
        self.write("tools/install-deps.sh", "exit 0\n")
        self.write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.20)\nproject(fake CXX)\nenable_testing()\n"
                   "add_executable(movanta app.cpp)\nadd_custom_target(movanta-standin)\nadd_custom_target(movanta-payapp)\n"
                   "add_custom_target(movanta-keymap)\n")
        self.write("app.cpp", "int main() { return 0; }\n")
        self.write("build/tools/standin/movanta-standin", STANDIN, executable=True)
        self.write("build/src/app/movanta", APP, executable=True)
        # The key helper beside Xvnc lives as long as the run lets it.
        self.write("build/tools/keymap/movanta-keymap", "#!/bin/sh\nexec sleep 600\n", executable=True)
        # A terminal without a desktop session: no runtime folder, no XDG folders named.
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "MOVANTA_HOST_INTERFACE", "CI",
                                    "XAUTHORITY")
                    and not name.startswith("MOVANTA_RUN") and not name.startswith("XDG_")}
        self.env.update(STUB_DIR=self.stubs, MOVANTA_STANDIN_PORT=str(free_port()), MOVANTA_JOBS="2",
                        QT_QPA_PLATFORM="offscreen", TMPDIR=self.root,
                        STUB_CERTIFICATE=os.path.join(REPO, "tests/support/certs/test-cert.pem"))
        self.output = []
        self.process = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        for name in ("standin", "app", "payapp"):
            pid = self.pid(name)
            if pid and alive(pid):
                os.kill(pid, signal.SIGKILL)
        shutil.rmtree(self.root)

    def write(self, path, text, executable=False):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as file:
            file.write(text)
        if executable:
            os.chmod(full, 0o755)

    def pid(self, name):
        try:
            with open(os.path.join(self.stubs, name + ".pid")) as file:
                return int(file.read())
        except (OSError, ValueError):
            return None

    def start(self):
        # In a session of its own, as a terminal's foreground job, so that Ctrl-C can be sent.
        self.process = subprocess.Popen(["bash", os.path.join(self.root, "tools/run.sh")], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        start_new_session=True)
        reader = threading.Thread(target=lambda: self.output.extend(self.process.stdout), daemon=True)
        reader.start()
        self.reader = reader

    def finish(self):
        self.assertTrue(wait_until(lambda: self.process.poll() is not None), "run.sh ended")
        self.reader.join(10)
        self.process.stdout.close()
        return self.process.returncode, "".join(self.output)

    def shown(self, text):
        return wait_until(lambda: text in "".join(self.output))

    def assert_all_stopped(self, names):
        for name in names:
            pid = self.pid(name)
            self.assertIsNotNone(pid, name + " was started")
            self.assertFalse(alive(pid), name + " was left running")

    def test_the_terminal_shows_the_sms_codes_and_the_apps_own_messages_and_all_stops_with_the_app(self):
        self.start()
        self.assertTrue(self.shown("the app says hello"), "".join(self.output))
        self.assertTrue(self.shown("sms 13800138000 activation 123456"), "".join(self.output))
        self.write("stubs/quit", "0")
        status, output = self.finish()
        self.assertEqual(status, 0, output)
        self.assertIn("movanta: cannot take the single-instance socket", output)
        self.assertIn("\nmovanta: the app says hello", output)
        self.assertEqual(output.count("movanta: the app says hello"), 1, output)
        # Qt's own uncategorised lines are the libraries', not the app's.
        for chatter in ("handshake failed", "TLS initialization", "XInputEnable", "Sandboxing disabled"):
            self.assertNotIn(chatter, output)
        self.assertEqual(output.count("build/movanta.log"), 1, output)
        with open(os.path.join(self.root, "build/movanta.log")) as log:
            kept = log.read()
        for line in ("handshake failed", "TLS initialization", "[qt.qpa.xcb] XInputEnable",
                     "[default] Sandboxing disabled by user.", "[default] movanta: the app says"):
            self.assertIn(line, kept)
        with open(os.path.join(self.stubs, "app.env")) as env:
            self.assertIn("MOVANTA_HOST_INTERFACE=http://127.0.0.1:%s" % self.env["MOVANTA_STANDIN_PORT"], env.read())
        # The stand-in keeps what it was told for the next run, in a file of its port's.
        with open(os.path.join(self.stubs, "standin.args")) as args:
            self.assertIn("--state %s/build/standin-state-%s.json" % (self.root, self.env["MOVANTA_STANDIN_PORT"]),
                          args.read())
        self.assert_all_stopped(["standin", "payapp"])

    def app_env(self):
        with open(os.path.join(self.stubs, "app.env")) as env:
            return dict(line.rstrip("\n").split("=", 1) for line in env if "=" in line)

    def test_the_app_has_a_runtime_folder_and_its_web_engine_trusts_the_stand_in(self):
        self.start()
        self.assertTrue(self.shown("the app says hello"), "".join(self.output))
        seen = self.app_env()
        runtime = seen["XDG_RUNTIME_DIR"]
        self.assertEqual(os.stat(runtime).st_mode & 0o777, 0o700)
        self.assertEqual(os.stat(runtime).st_uid, os.getuid())
        # The web engine's store in the app's home holds the stand-in's certificate; the app's
        # own folders stay in the user's home.
        listed = subprocess.run(["certutil", "-L", "-d", "sql:" + os.path.join(seen["HOME"], ".pki/nssdb")],
                                capture_output=True, text=True)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        self.assertRegex(listed.stdout, r"movanta-standin-0\s+C,,")
        home = os.environ["HOME"]
        self.assertNotEqual(seen["HOME"], home)
        self.assertEqual(seen["XDG_DATA_HOME"], os.path.join(home, ".local/share"))
        self.assertEqual(seen["XDG_CONFIG_HOME"], os.path.join(home, ".config"))
        self.assertEqual(seen["XDG_CACHE_HOME"], os.path.join(home, ".cache"))
        self.write("stubs/quit", "0")
        status, output = self.finish()
        self.assertEqual(status, 0, output)
        self.assertNotIn("XDG_RUNTIME_DIR", output)
        # Nothing of the build but its errors: no lone "build" line.
        self.assertNotIn("build", output.splitlines(), output)
        self.assertFalse(os.path.exists(runtime), "the run's folder was left behind")
        self.assertFalse(os.path.exists(seen["HOME"]))

    def test_ctrl_c_stops_everything_it_started(self):
        self.start()
        self.assertTrue(wait_until(lambda: self.pid("app") is not None), "".join(self.output))
        os.killpg(self.process.pid, signal.SIGINT)
        status, output = self.finish()
        self.assertNotEqual(status, 0, output)
        self.assert_all_stopped(["standin", "app", "payapp"])

    def test_an_app_that_fails_shows_the_end_of_its_log(self):
        self.start()
        self.assertTrue(wait_until(lambda: self.pid("app") is not None), "".join(self.output))
        self.write("stubs/quit", "3")
        status, output = self.finish()
        self.assertEqual(status, 3, output)
        self.assertIn("The app ended with status 3", output)
        self.assertIn("handshake failed", output.split("The app ended")[1])
        self.assert_all_stopped(["standin", "payapp"])

    def test_a_state_file_the_stand_in_cannot_read_is_set_aside_and_said_in_the_terminal(self):
        # The stand-in itself, as it reads and sets aside its file.
        binary = os.environ.get("MOVANTA_STANDIN_BINARY",
                                os.path.join(REPO, "build/tools/standin/movanta-standin"))
        self.assertTrue(os.access(binary, os.X_OK), "build the stand-in first: " + binary)
        standin = os.path.join(self.root, "build/tools/standin/movanta-standin")
        os.remove(standin)
        os.symlink(binary, standin)
        port = self.env["MOVANTA_STANDIN_PORT"]
        state = os.path.join(self.root, "build/standin-state-%s.json" % port)
        self.write(state, "the earlier runs' orders, then garbage {")
        self.start()
        self.assertTrue(self.shown("starting afresh"), "".join(self.output))
        # A change of its state (a sign-in) writes the file anew, never over the one set aside.
        login = "http://127.0.0.1:%s/api/login.php?un=13800138000&pw=movanta88&a=1" % port
        with urllib.request.urlopen(login, timeout=WAIT_SECONDS) as reply:
            self.assertIn('"success":true', reply.read().decode().replace(" ", ""))
        self.write("stubs/quit", "0")
        status, output = self.finish()
        self.assertEqual(status, 0, output)
        said = [line for line in output.splitlines() if "was not read" in line]
        self.assertEqual(len(said), 1, output)
        self.assertTrue(said[0].startswith("stand-in: the state file %s was not read (it is no JSON" % state), said)
        self.assertIn("set aside as %s.corrupt" % state, said[0])
        with open(state + ".corrupt") as kept:
            self.assertEqual(kept.read(), "the earlier runs' orders, then garbage {")
        with open(state) as written:
            self.assertEqual(json.load(written)["movantaStandinState"], 1)

    def test_without_the_stand_in_the_app_is_not_started(self):
        self.env["STUB_STANDIN_FAILS"] = "1"
        self.start()
        status, output = self.finish()
        self.assertNotEqual(status, 0, output)
        self.assertIn("cannot listen on 127.0.0.1:%s" % self.env["MOVANTA_STANDIN_PORT"], output)
        self.assertIsNone(self.pid("app"), "the app ran against the real hosts")

    def test_a_failed_build_shows_the_compiler_errors(self):
        self.write("app.cpp", "int main() { return undeclared_name; }\n")
        self.start()
        status, output = self.finish()
        self.assertNotEqual(status, 0, output)
        self.assertIn("app.cpp:1:", output)
        self.assertIn("undeclared_name", output)
        self.assertIsNone(self.pid("standin"))

    def need_xvnc(self):
        if shutil.which("Xvnc") is None:
            if os.environ.get("CI") == "true":
                self.fail("CI installs TigerVNC's Xvnc (tools/install-deps.sh)")
            self.skipTest("TigerVNC's Xvnc is not installed")
        del self.env["QT_QPA_PLATFORM"]

    def test_on_xvnc_the_x_server_stops_with_the_app(self):
        self.need_xvnc()
        self.env["MOVANTA_VNC_PORT"] = str(free_port())
        self.start()
        self.assertTrue(wait_until(lambda: self.pid("app") is not None), "".join(self.output))
        with open(os.path.join(self.stubs, "app.env")) as env:
            seen = dict(line.rstrip("\n").split("=", 1) for line in env if "=" in line)
        xvnc = int(seen["MOVANTA_XVNC_PID"])
        self.assertTrue(alive(xvnc))
        self.assertTrue(os.path.exists("/tmp/.X11-unix/X" + seen["DISPLAY"][1:]))
        self.write("stubs/quit", "0")
        status, output = self.finish()
        self.assertEqual(status, 0, output)
        self.assertFalse(alive(xvnc), "the X server was left running")
        self.assertFalse(os.path.exists("/tmp/.X11-unix/X" + seen["DISPLAY"][1:]))
        self.assert_all_stopped(["standin", "payapp"])

    def test_an_x_server_that_cannot_take_its_port_shows_its_log_and_stops_the_run(self):
        self.need_xvnc()
        # The log goes where the caller's build folder is, not into the checkout's build/.
        self.env["MOVANTA_BUILD_DIR"] = os.path.join(self.root, "elsewhere")
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            self.env["MOVANTA_VNC_PORT"] = str(taken.getsockname()[1])
            self.start()
            status, output = self.finish()
        self.assertNotEqual(status, 0, output)
        self.assertIn("Xvnc did not start", output)
        self.assertIn("Address already in use", output)
        log = "xvnc-%s.log" % self.env["MOVANTA_VNC_PORT"]
        self.assertIn("its log (%s)" % os.path.join(self.root, "elsewhere", log), output)
        self.assertFalse(os.path.exists(os.path.join(self.root, "build", log)))
        self.assertIsNone(self.pid("app"))
        self.assert_all_stopped(["standin"])


class BenchScriptTest(unittest.TestCase):
    """A build that fails stops tools/bench.sh with its errors, before any benchmark of the
    build before it runs."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="bench-script-test-")
        for script in ("tools/bench.sh", "tools/build.sh"):
            full = os.path.join(self.root, script)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            shutil.copy(os.path.join(REPO, script), full)
        files = {
            "tools/install-deps.sh": "exit 0\n",
            "CMakeLists.txt": "cmake_minimum_required(VERSION 3.20)\nproject(fake CXX)\n"
                              "add_executable(startup_bench bench.cpp)\nset_target_properties(startup_bench PROPERTIES"
                              " RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)\n",
            "bench.cpp": "int main() { return undeclared_bench_name; }\n",
            # The last build's benchmark, which must not run.
            "build/bench/startup_bench": "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n",
        }
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as file:
                file.write(text)
        os.chmod(os.path.join(self.root, "build/bench/startup_bench"), 0o755)

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_a_failed_build_shows_the_compiler_errors_and_runs_no_benchmark(self):
        run = subprocess.run(["bash", os.path.join(self.root, "tools/bench.sh")],
                             env=dict(os.environ, MOVANTA_JOBS="2"), capture_output=True, text=True)
        output = run.stdout + run.stderr
        self.assertNotEqual(run.returncode, 0, output)
        self.assertIn("undeclared_bench_name", output)
        self.assertFalse(os.path.exists(os.path.join(self.root, "build/bench/ran")), output)


class TestScriptTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="test-script-test-")
        for script in SCRIPTS:
            full = os.path.join(self.root, script)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            shutil.copy(os.path.join(REPO, script), full)
        with open(os.path.join(self.root, "CMakeLists.txt"), "w") as file:
            file.write("cmake_minimum_required(VERSION 3.20)\nproject(empty NONE)\nenable_testing()\n")
        subprocess.run(["cmake", "-S", self.root, "-B", os.path.join(self.root, "build"), "-G", "Ninja"],
                       check=True, capture_output=True)

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_tests(self, env):
        return subprocess.run(["bash", os.path.join(self.root, "tools/test.sh"), "--no-build"],
                              env=env, capture_output=True, text=True)

    def test_a_run_without_tests_fails(self):
        run = self.run_tests(dict(os.environ))
        self.assertNotEqual(run.returncode, 0, run.stdout + run.stderr)

    def test_the_tests_run_at_once_are_movanta_jobs(self):
        shim = os.path.join(self.root, "shim")
        os.makedirs(shim)
        with open(os.path.join(shim, "ctest"), "w") as file:
            file.write('#!/bin/sh\necho "$@" >"%s/arguments"\n' % shim)
        os.chmod(os.path.join(shim, "ctest"), 0o755)
        env = dict(os.environ, MOVANTA_JOBS="2", PATH=shim + os.pathsep + os.environ["PATH"])
        self.assertEqual(self.run_tests(env).returncode, 0)
        with open(os.path.join(shim, "arguments")) as file:
            self.assertIn("-j 2", file.read())


if __name__ == "__main__":
    unittest.main()
