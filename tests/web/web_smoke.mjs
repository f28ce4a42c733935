// The web build played in headless Chromium on a phone-sized page (390 x 844 CSS pixels at
// pixel density 3), as a player would: touches dispatched on the game's canvas inside the page
// close the opening house ad, tap Tournament and swipe the ball. Screenshots show a rendered
// stadium and the ball moving; a reload shows the coins and the ball in use came back from
// the browser's storage.
// The browser is set to hold sound until the player's first touch, as phones do.
//   node tests/web/web_smoke.mjs [BUILD_DIR] [--shots DIR]
// Prints one line a check and "N passed, N failed"; exits 1 when a check failed.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { serve } from "../../scripts/web-serve.mjs";
import { Browser, sleep } from "./Browser.mjs";
import { decodePng } from "./Png.mjs";

const args = process.argv.slice(2);
const shotsAt = args.indexOf("--shots");
const shots = shotsAt >= 0 ? args.splice(shotsAt, 2)[1] : null;
const buildDir = args[0] || "build/web";
if (shots) mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what, detail = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAILED"} - ${what}${detail ? ` (${detail})` : ""}`);
  return ok;
}

// Helpers put into the page: the game's state, where things are on the canvas, and touches
// dispatched on the canvas the way a finger's arrive, one move a frame.
const pageHelpers = `
window.zt = {
  text(pointer) { const s = Module.UTF8ToString(pointer); Module._free(pointer); return s; },
  state() {
    if (!window.Module || !Module._zentoro_state || !Module.calledRun) return null;
    return JSON.parse(this.text(Module._zentoro_state()));
  },
  positionOf(name) {
    const pointer = Module.ccall("zentoro_position_of", "number", ["string"], [name]);
    return JSON.parse(this.text(pointer));
  },
  // Device pixels from the bottom-left to CSS pixels in the page.
  toPage(p) {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [r.left + p[0] * r.width / c.width, r.top + (c.height - p[1]) * r.height / c.height];
  },
  frame() { return new Promise((done) => requestAnimationFrame(() => done())); },
  async frames(n) { for (let i = 0; i < n; ++i) await this.frame(); },
  touch(type, at) {
    const c = Module.canvas;
    const t = new Touch({ identifier: 7, target: c, clientX: at[0], clientY: at[1],
                          pageX: at[0], pageY: at[1], screenX: at[0], screenY: at[1],
                          radiusX: 8, radiusY: 8, force: 1 });
    const down = type === "touchend" ? [] : [t];
    c.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down,
        changedTouches: [t], bubbles: true, cancelable: true, composed: true }));
  },
  async tap(name) {
    const p = this.positionOf(name);
    if (!p) return false;
    const at = this.toPage(p);
    this.touch("touchstart", at);
    await this.frames(3);
    this.touch("touchend", at);
    await this.frames(2);
    return true;
  },
  // A swipe from device point 'from' by (dx, dy) device pixels in 'seconds', bowed sideways
  // by 'bow' device pixels at its middle; a move every 1/60 s, as a touch screen reports a
  // finger whatever the game's frame rate (several may reach the game in one frame).
  async swipe(from, dx, dy, seconds, bow) {
    const at = (f) => this.toPage([from[0] + dx * f + bow * Math.sin(Math.PI * f), from[1] + dy * f]);
    this.touch("touchstart", at(0));
    const start = performance.now();
    let moves = 0;
    for (;;) {
      await new Promise((done) => setTimeout(done, 1000 / 60));
      const f = Math.min(1, (performance.now() - start) / (seconds * 1000));
      this.touch("touchmove", at(f));
      ++moves;
      if (f >= 1) break;
    }
    this.touch("touchend", at(1));
    return moves;
  },
};
true`;

async function until(browser, expression, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let value = null;
    try {
      value = await browser.evaluate(expression);
    } catch {}
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

async function state(browser) {
  return browser.evaluate("zt.state()");
}

// Loads (or reloads) the page and waits for the game's menu, past the house ad it opens with.
async function openMenu(browser, load) {
  await load();
  await browser.evaluate(pageHelpers);
  await until(browser, "(() => { const s = zt.state(); return s && s.scene === 'MainMenu'; })()",
              "the main menu");
  // The menu offers the maker's other games 0.5 s after it opens; the player closes it.
  await until(browser, "zt.positionOf('Btn_ActionClose') !== null", "the house ad", 10).catch(() => {});
  if (await browser.evaluate("zt.positionOf('Btn_ActionClose') !== null")) {
    await browser.evaluate("zt.tap('Btn_ActionClose')");
    await until(browser, "zt.positionOf('Btn_ActionClose') === null", "the house ad to close", 10);
  }
}

// The share of pixels in rows [y0, y1) (counted from the bottom) of the canvas that pass a test.
function share(picture, box, y0, y1, test) {
  let hits = 0, all = 0;
  for (let y = Math.floor(y0); y < Math.floor(y1); ++y) {
    const row = box.y + box.height - 1 - y;
    for (let x = box.x; x < box.x + box.width; ++x, ++all) {
      const i = (row * picture.width + x) * 4;
      hits += test(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
    }
  }
  return all ? hits / all : 0;
}
const green = (r, g, b) => g > 120 && g > r + 30 && g > b + 30;
const white = (r, g, b) => r > 215 && g > 215 && b > 215;

async function shot(browser, name) {
  const png = await browser.screenshot();
  if (shots) writeFileSync(join(shots, name + ".png"), png);
  return decodePng(png);
}

async function main() {
  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/?seed=4`;
  const browser = await Browser.launch({ width: 390, height: 844 });
  try {
    // First visit: an empty browser profile, so a new player.
    await openMenu(browser, () => browser.navigate(url));
    const canvas = await browser.evaluate(`(() => { const c = Module.canvas, r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height,
                 left: r.left, top: r.top, ratio: devicePixelRatio }; })()`);
    check(canvas.cssWidth === 390 && canvas.cssHeight === 844 && canvas.width === 1170 &&
          canvas.height === 2532, "the canvas fills the phone's screen at its pixel density",
          JSON.stringify(canvas));
    let s = await state(browser);
    check(s.screen[0] === canvas.width && s.screen[1] === canvas.height,
          "the game's screen is the canvas", JSON.stringify(s.screen));
    const fresh = s.player;
    await shot(browser, "menu");

    // The browser holds the sound until the player touches the page; the first touch lets
    // it out and makes the page full screen. (Only the browser's own input counts as the
    // player's: a finger on the empty sky between the coins and the buttons.)
    const held = await browser.evaluate("window.zenUnlock.contexts.map((c) => c.state).join()");
    await browser.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 195, y: 260 }] });
    await browser.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const unlocked = await until(browser, `(() => {
        const states = window.zenUnlock.contexts.map((c) => c.state);
        return states.length && states.every((s) => s === "running") && document.fullscreenElement
            ? states.join() : null; })()`, "the sound and the full screen", 10).catch(async () =>
        "still " + (await browser.evaluate("window.zenUnlock.contexts.map((c) => c.state).join() + ' full ' + !!document.fullscreenElement")));
    check(held.includes("suspended") && !unlocked.startsWith("still"),
          "the first touch lets the sound play and goes full screen", `${held} -> ${unlocked}`);

    // The game's web requests go through the browser's fetch, with the desktop's rules.
    const requests = await browser.evaluate(`(async () => {
      const start = (url, seconds) =>
          Module.ccall("zentoro_request", "number", ["string", "number"], [url, seconds]);
      const numbers = { page: start(location.origin + "/index.html", 10),
                        missing: start(location.origin + "/no-such-file", 10),
                        elsewhere: start("http://127.0.0.2:9/", 10),
                        scheme: start("file:///etc/passwd", 10) };
      const results = {};
      for (let i = 0; i < 600; ++i) {
        await zt.frame();
        let all = true;
        for (const [name, number] of Object.entries(numbers)) {
          results[name] = JSON.parse(zt.text(Module._zentoro_request_result(number)));
          all = all && results[name].done;
        }
        if (all) break;
      }
      return results;
    })()`);
    check(requests.page.done && requests.page.status === 200 && requests.page.error === "" &&
          requests.page.bytes > 100, "a request for the page's own file gets its text",
          JSON.stringify(requests.page));
    check(requests.missing.done && requests.missing.status === 404 &&
          requests.missing.error.startsWith("HTTP 404"), "a missing file is an error with its status",
          JSON.stringify(requests.missing));
    check(requests.elsewhere.done && requests.elsewhere.status === 0 && requests.elsewhere.error !== "",
          "another site that does not answer (or may not be read) is an error",
          JSON.stringify(requests.elsewhere));
    check(requests.scheme.done && requests.scheme.error.startsWith("Unsupported protocol"),
          "only http and https are asked for", JSON.stringify(requests.scheme));

    // The menu's reachability check asks an address this page may not read: the failure is
    // one log line, and the game plays on.
    const end = Date.now() + 20000;
    while (!browser.console.some((l) => l.startsWith("Error occured: ")) && Date.now() < end)
      await sleep(200);
    check(browser.console.some((l) => l.startsWith("Error occured: ")),
          "the menu's reachability check failing is only logged",
          browser.console.find((l) => l.startsWith("Error occured: ")));

    // Rewards claimed through the social challenge SDK: a ball put in use and coins.
    await browser.evaluate("Module.ccall('zentoro_reward', 'number', ['string', 'string'], ['RewardBall', '5,6'])");
    await browser.evaluate("Module.ccall('zentoro_reward', 'number', ['string', 'string'], ['RewardCoins', '250'])");
    await browser.evaluate("zt.frames(3)");
    await browser.evaluate("zt.tap('Btn_CloseReward')");
    s = await state(browser);
    check(s.player.equipped.ball === 5 && s.player.coins === fresh.coins + 250,
          "the rewards are the player's", JSON.stringify(s.player));

    // Tournament, tapped with a finger.
    check(await browser.evaluate("zt.tap('Btn_Tournament')"), "the Tournament button is on screen");
    await until(browser, `(() => { const s = zt.state(); return s && s.match && s.match.canPlay &&
        s.match.ballScreen && s.mode === 'Tournament'; })()`, "a tournament ready to kick", 60);
    const framesBefore = await browser.evaluate("Module._zentoro_frames()");
    await sleep(3000);
    const fps = ((await browser.evaluate("Module._zentoro_frames()")) - framesBefore) / 3;
    console.log(`frame rate in the match before the kick: ${fps.toFixed(1)} frames a second`);
    const before = await state(browser);
    check(before.match.balls === 5, "the tournament starts with five balls", before.match.balls);
    check(before.field && before.field.ball && before.field.ball.item === 5,
          "the match ball is the ball in use", JSON.stringify(before.field && before.field.ball));
    const still = await shot(browser, "match");

    // The swipe: a quick one up the screen with a little bow, as in the window smoke test
    // (0.2 s, about a third of the screen's height).
    const h = before.screen[1], w = before.screen[0];
    const moves = await browser.evaluate(
        `zt.swipe(${JSON.stringify(before.match.ballScreen)}, 0, ${0.34 * h}, 0.2, ${0.03 * w})`);
    await browser.evaluate("zt.frames(4)");
    const flight = await shot(browser, "flight");
    const after = await state(browser);
    check(after.match.balls === 4, "the swipe kicked the ball (one ball used)",
          `balls ${after.match.balls}, ${moves} moves`);

    const box = {
      x: Math.round(canvas.left * canvas.ratio), y: Math.round(canvas.top * canvas.ratio),
      width: canvas.width, height: canvas.height,
    };
    for (const [name, picture] of [["before the kick", still], ["in flight", flight]]) {
      const grass = share(picture, box, 0, box.height / 3, green);
      const goal = share(picture, box, box.height / 2, box.height, white);
      const blank = share(picture, box, 0, box.height, white);
      check(grass > 0.6 && goal > 0.002 && blank < 0.5,
            `${name}: a rendered stadium (pitch below, the goal's white above)`,
            `green ${grass.toFixed(3)}, white above ${goal.toFixed(4)}, white ${blank.toFixed(3)}`);
    }
    // Where the ball lay the two frames differ.
    const [bx, by] = before.match.ballScreen.map(Math.round);
    const r = Math.round(0.025 * w);
    let differing = 0;
    for (let y = by - r; y < by + r; ++y)
      for (let x = bx - r; x < bx + r; ++x) {
        const row = box.y + box.height - 1 - y, i = (row * still.width + box.x + x) * 4;
        const d = Math.abs(still.rgba[i] - flight.rgba[i]) + Math.abs(still.rgba[i + 1] - flight.rgba[i + 1]) +
                  Math.abs(still.rgba[i + 2] - flight.rgba[i + 2]);
        differing += d > 60;
      }
    check(differing > 0.15 * (2 * r) * (2 * r), "the ball left its spot", `${differing} pixels differ`);

    // A reload: what the game saved is back from the browser's storage.
    await until(browser, "Module.zenStorage && Module.zenStorage.flushes > 0 && !Module.zenStorage.busy",
                "the saves to reach the browser's storage", 20);
    const saved = after.player;
    await openMenu(browser, () => browser.reload());
    s = await state(browser);
    check(s.player.coins === saved.coins && s.player.coins === fresh.coins + 250,
          "the coins came back after a reload", `${s.player.coins} of ${saved.coins}`);
    check(s.player.equipped.ball === 5, "the ball in use came back after a reload",
          JSON.stringify(s.player.equipped));
    check(s.record === after.record, "the saved record is the one before the reload");

    // The phone turned on its side: the canvas keeps the game upright with bars at the
    // sides, at the same density, and the game's screen follows it; turned back, it fills.
    for (const [width, height, want] of [[844, 390, [260, 390]], [390, 844, [390, 844]]]) {
      await browser.send("Emulation.setDeviceMetricsOverride", {
        width, height, deviceScaleFactor: 3, mobile: true,
        screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 }
                                          : { type: "portraitPrimary", angle: 0 } });
      const fitted = await until(browser, `(() => { const c = Module.canvas, r = c.getBoundingClientRect(),
          s = zt.state(); return r.width === ${want[0]} && r.height === ${want[1]} &&
          s.screen[0] === c.width && s.screen[1] === c.height ? [r.width, r.height, c.width, c.height] : null; })()`,
          `the canvas to fit a ${width} x ${height} page`, 10).catch(() => null);
      check(fitted && fitted[2] === want[0] * 3 && fitted[3] === want[1] * 3,
            `a ${width} x ${height} page shows a ${want[0]} x ${want[1]} canvas`, JSON.stringify(fitted));
    }

    if (shots && (await browser.evaluate("zt.positionOf('Btn_OpenShop') !== null"))) {
      await browser.evaluate("zt.tap('Btn_OpenShop')");
      await browser.evaluate("zt.frames(20)");
      await shot(browser, "shop");
    }
  } catch (error) {
    check(false, "the page played through", error.message);
    console.log(browser.console.slice(-30).join("\n"));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
