// Headless Chromium driven over the DevTools protocol on a pipe (no sockets, no packages):
// one page at a time, with a phone's screen, scripts evaluated inside the page, screenshots.
import { spawn } from "node:child_process";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";

// Chromium from ZEN_CHROMIUM, else the first chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.ZEN_CHROMIUM) return process.env.ZEN_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

export class Browser {
  static async launch({ width = 390, height = 844, ratio = 3 } = {}) {
    const executable = findChromium();
    if (!executable) throw new Error("no chromium on PATH (set ZEN_CHROMIUM)");
    const profile = mkdtempSync(join(tmpdir(), "zentoro-chromium-"));
    const args = [
      "--headless=new",
      "--remote-debugging-pipe",
      `--user-data-dir=${profile}`,
      // WebGL 2 on the CPU: the machine has no GPU.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      // Nothing leaves the machine: every host name but the loopback's fails to resolve.
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1, EXCLUDE 127.0.0.2",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--disable-features=Translate,MediaRouter,OptimizationHints",
      // Sound waits for the player's first touch, as on a phone.
      "--autoplay-policy=document-user-activation-required",
      `--window-size=${width},${height}`,
      "about:blank",
    ];
    // Chromium's sandbox refuses to start as root; a player's account keeps it on.
    if (process.getuid?.() === 0) args.unshift("--no-sandbox");
    const child = spawn(executable, args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    await browser.#attach(width, height, ratio);
    return browser;
  }

  #child;
  #profile;
  #nextId = 1;
  #waiting = new Map();
  #buffer = "";
  #session = null;
  #stderr = "";
  #listeners = [];
  console = [];

  constructor(child, profile) {
    this.#child = child;
    this.#profile = profile;
    child.stderr.on("data", (data) => {
      this.#stderr = (this.#stderr + data).slice(-4000);
    });
    child.stdio[4].on("data", (data) => this.#receive(data));
    child.on("exit", () => {
      for (const { fail } of this.#waiting.values())
        fail(new Error("chromium exited: " + this.#stderr.slice(-800)));
      this.#waiting.clear();
    });
  }

  #receive(data) {
    this.#buffer += data.toString("utf8");
    let end;
    while ((end = this.#buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(this.#buffer.slice(0, end));
      this.#buffer = this.#buffer.slice(end + 1);
      if (message.id && this.#waiting.has(message.id)) {
        const { done, fail } = this.#waiting.get(message.id);
        this.#waiting.delete(message.id);
        if (message.error) fail(new Error(`${message.error.message} (${message.error.code})`));
        else done(message.result);
      } else if (message.method) {
        if (message.method === "Runtime.consoleAPICalled")
          this.console.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
        if (message.method === "Runtime.exceptionThrown")
          this.console.push("exception: " + message.params.exceptionDetails.exception?.description);
        for (const listener of this.#listeners) listener(message);
      }
    }
  }

  send(method, params = {}, session = this.#session) {
    const id = this.#nextId++;
    const message = { id, method, params };
    if (session) message.sessionId = session;
    return new Promise((done, fail) => {
      this.#waiting.set(id, { done, fail });
      this.#child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  async #attach(width, height, ratio) {
    const { targetInfos } = await this.send("Target.getTargets", {}, null);
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await this.send(
      "Target.attachToTarget",
      { targetId: page.targetId, flatten: true },
      null,
    );
    this.#session = sessionId;
    await this.send("Page.enable");
    await this.send("Runtime.enable");
    // A phone held upright (390 x 844 CSS pixels at three device pixels each), with touch.
    await this.send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: ratio,
      mobile: true,
      screenOrientation: { type: "portraitPrimary", angle: 0 },
    });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  }

  // Loads `url` and waits for its load event.
  async navigate(url) {
    const loaded = this.#event("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
  }

  async reload() {
    const loaded = this.#event("Page.loadEventFired");
    await this.send("Page.reload", { ignoreCache: true });
    await loaded;
  }

  #event(method) {
    return new Promise((done) => {
      const listener = (message) => {
        if (message.method !== method) return;
        this.#listeners = this.#listeners.filter((l) => l !== listener);
        done(message.params);
      };
      this.#listeners.push(listener);
    });
  }

  // Evaluates `expression` in the page (awaiting a promise) and gives back its value.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails)
      throw new Error(
        "in the page: " + (exceptionDetails.exception?.description || exceptionDetails.text),
      );
    return result.value;
  }

  // The page as shown, as PNG bytes (device pixels).
  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    const exited = new Promise((done) => {
      if (this.#child.exitCode !== null) done();
      else this.#child.once("exit", done);
    });
    try {
      await Promise.race([this.send("Browser.close", {}, null), sleep(3000)]);
    } catch {}
    await Promise.race([exited, sleep(3000)]);
    this.#child.kill("SIGKILL");
    await Promise.race([exited, sleep(2000)]);
    rmSync(this.#profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

export function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}
