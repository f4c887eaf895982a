// The page in headless Chromium at a phone's size, touched as a player would:
//   node browser-test.mjs SITE_DIR SAVE_CODE_FILE EXPECTED_DUMP_FILE [SCREENSHOT_DIR]
// Checks that the first frame is drawn, that a touch moves the coach's panel on, that a reload
// keeps the save, that a save code made by the desktop game imports (the game then shows the
// desktop's coins and level), and that the time check reads the page's server's clock (a page
// whose clock is two days ahead gets the mark). Prints the start and frame figures; ends with
// "N passed, N failed".
//
// Every wait is for a condition, with time-outs long enough for a machine under full load.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [site, codeFile, expectedFile, shots] = process.argv.slice(2);
const port = 18000 + Math.floor(Math.random() * 1000);
// Minutes, not seconds: on a loaded machine the first start compiles 5 MB of wasm.
const Patience = 180000;
const url = `http://127.0.0.1:${port}/`;
const results = [];
const check = (name, ok, detail = "") => {
  results.push(ok);
  console.log(`${ok ? "ok" : "FAILED"}: ${name}${detail ? " (" + detail + ")" : ""}`);
};

function findChromium() {
  for (const dir of (process.env.PATH ?? "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  return process.env.LAPDOGS_CHROMIUM ?? "/usr/bin/chromium";
}

const server = spawn(process.execPath, [new URL("serve.mjs", import.meta.url).pathname, site, String(port)],
                     { stdio: ["ignore", "pipe", "inherit"] });
await new Promise((resolve) => server.stdout.once("data", resolve));

// Chromium refuses to start as root without --no-sandbox; nobody else gets it.
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const profiles = [];
const openPhone = async (initScript) => {
  const profile = mkdtempSync(join(tmpdir(), "lapdogs-chromium-"));
  profiles.push(profile);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args, viewport: { width: 412, height: 915 },
    deviceScaleFactor: 2, isMobile: true, hasTouch: true, timeout: Patience,
  });
  if (initScript) await context.addInitScript(initScript);
  const page = context.pages()[0] ?? await context.newPage();
  page.setDefaultTimeout(Patience);
  page.setDefaultNavigationTimeout(Patience);
  return { context, page };
};
const contexts = [];
const { context, page } = await openPhone();
contexts.push(context);
const errors = [];
page.on("pageerror", (error) => errors.push(error.message));

const dump = async (on = page) => JSON.parse(await on.evaluate(
  () => Module.UTF8ToString(Module.ccall("lapdogs_dump", "number", [], []))));
const started = async (on = page) => {
  await on.waitForFunction(() => window.lapdogs && window.lapdogs.firstFrameMs !== null && window.lapdogs.frames > 3);
};
const frames = () => page.evaluate(() => window.lapdogs.frames);
const framesPast = (count) => page.waitForFunction((n) => window.lapdogs.frames >= n, count);
const timeMark = (on = page) => on.evaluate(() => Module.ccall("lapdogs_time_mark", "number", [], []));

try {
  await page.goto(url);
  await started();
  const firstFrameMs = await page.evaluate(() => window.lapdogs.firstFrameMs);
  check("the first frame is drawn", firstFrameMs > 0, `${Math.round(firstFrameMs)} ms after navigation`);
  if (shots) await page.screenshot({ path: join(shots, "web-en-412x915.png") });

  // Frames and C++ time over two seconds of frames, once the pictures are drawn ahead (their
  // warm-up takes what is left of the first few seconds of frames).
  await framesPast((await frames()) + 180);
  const before = await page.evaluate(() => ({ ...window.lapdogs, now: performance.now() }));
  await framesPast(before.frames + 120);
  const after = await page.evaluate(() => ({ ...window.lapdogs, now: performance.now() }));
  const counted = after.frames - before.frames;
  const fps = counted / ((after.now - before.now) / 1000);
  const cppMs = (after.cppMsTotal - before.cppMsTotal) / Math.max(counted, 1);
  console.log(`figures: ${fps.toFixed(1)} frames a second, ${cppMs.toFixed(2)} ms of C++ a frame`);

  const panel = (await dump()).tutorial;
  await page.touchscreen.tap(206, 470);
  const movedOn = await page.waitForFunction(
    (was) => JSON.parse(Module.UTF8ToString(Module.ccall("lapdogs_dump", "number", [], []))).tutorial.panel !== was,
    panel.panel, { timeout: 60000, polling: 100 }).then(() => true, () => false);
  const moved = (await dump()).tutorial;
  check("a touch moves the coach's panel on", movedOn && moved.panel === panel.panel + 1,
        `panel ${panel.panel} -> ${moved.panel}`);

  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const code = readFileSync(codeFile, "utf8");
  const expected = JSON.parse(readFileSync(expectedFile, "utf8"));
  const desktops = (game) => same(game.coins, expected.coins) && game.level === expected.level &&
    same(game.upgrades, expected.upgrades) &&
    same(game.blocks.map((b) => b.BuildLv), expected.blocks.map((b) => b.BuildLv));
  const loaded = page.waitForEvent("load");
  const problem = await page.evaluate((text) => Module.ccall("lapdogs_import_save_code", "number",
                                                             ["string"], [text]), code);
  check("the desktop's save code is accepted", problem === 0, `problem ${problem}`);
  await loaded;
  await started();
  const imported = await dump();
  check("the imported game is the desktop's", desktops(imported),
        `coins ${JSON.stringify(imported.coins)}, level ${imported.level}`);

  // What the imported game committed is in IndexedDB once a copy has finished after its start.
  const copies = await page.evaluate(() => Module.lapdogsStorage.finished);
  await page.waitForFunction(
    (n) => Module.lapdogsStorage && !Module.lapdogsStorage.busy && Module.lapdogsStorage.finished > n, copies);
  await page.reload();
  await started();
  const reloaded = await dump();
  check("a reload keeps the save", desktops(reloaded) && same(reloaded.tutorial.keys, imported.tutorial.keys),
        `coins ${JSON.stringify(reloaded.coins)}, level ${reloaded.level}`);
  if (shots) {
    await page.screenshot({ path: join(shots, "web-imported-412x915.png") });
    await page.goto(url + "?lang=de");
    await started();
    await page.screenshot({ path: join(shots, "web-de-412x915.png") });
  }
  check("an honest clock is left unmarked", (await timeMark()) === 0);

  // A phone whose clock is two days ahead: the time check asks the page's own server (its Date
  // header) and marks the player.
  const ahead = await openPhone(`{
    const RealDate = Date, lead = 48 * 3600 * 1000;
    class AheadDate extends RealDate {
      constructor(...given) { if (given.length) super(...given); else super(RealDate.now() + lead); }
      static now() { return RealDate.now() + lead; }
    }
    globalThis.Date = AheadDate;
  }`);
  contexts.push(ahead.context);
  ahead.page.on("pageerror", (error) => errors.push(error.message));
  await ahead.page.goto(url);
  await started(ahead.page);
  const marked = await ahead.page.waitForFunction(
    () => Module.ccall("lapdogs_time_mark", "number", [], []) === 1, null, { timeout: 60000 })
    .then(() => true, () => false);
  check("a clock two days ahead of the server's Date is marked", marked);
  check("the page threw nothing", errors.length === 0, errors.join("; "));
} catch (error) {
  check("the browser test ran to its end", false, String(error));
} finally {
  for (const opened of contexts) await opened.close().catch(() => {});
  server.kill();
  for (const profile of profiles) rmSync(profile, { recursive: true, force: true });
}
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
