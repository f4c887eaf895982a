// The page in headless Chromium at a phone's size, touched as a player would:
//   node browser-test.mjs SITE_DIR SAVE_CODE_FILE EXPECTED_DUMP_FILE [SCREENSHOT_DIR]
// Checks that the first frame is drawn, that a touch moves the coach's panel on, that a reload
// keeps the save, and that a save code made by the desktop game imports (the game then shows
// the desktop's coins and level). Prints the start and frame figures; ends with
// "N passed, N failed".
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [site, codeFile, expectedFile, shots] = process.argv.slice(2);
const port = 18000 + Math.floor(Math.random() * 1000);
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
const profile = mkdtempSync(join(tmpdir(), "lapdogs-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), args, viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = context.pages()[0] ?? await context.newPage();
const errors = [];
page.on("pageerror", (error) => errors.push(error.message));

const dump = async () => JSON.parse(await page.evaluate(
  () => Module.UTF8ToString(Module.ccall("lapdogs_dump", "number", [], []))));
const started = async () => {
  await page.waitForFunction(() => window.lapdogs && window.lapdogs.firstFrameMs !== null && window.lapdogs.frames > 3,
                             null, { timeout: 60000 });
};
const persisted = () => page.waitForFunction(
  () => Module.lapdogsStorage && !Module.lapdogsStorage.busy && Module.lapdogsStorage.finished > 0,
  null, { timeout: 30000 });

try {
  await page.goto(url);
  await started();
  const firstFrameMs = await page.evaluate(() => window.lapdogs.firstFrameMs);
  check("the first frame is drawn", firstFrameMs > 0, `${Math.round(firstFrameMs)} ms after navigation`);
  if (shots) await page.screenshot({ path: join(shots, "web-en-412x915.png") });

  // Frames and C++ time over two seconds of play, once the pictures are drawn ahead.
  await page.waitForTimeout(3000);
  const before = await page.evaluate(() => ({ ...window.lapdogs, now: performance.now() }));
  await page.waitForTimeout(2000);
  const after = await page.evaluate(() => ({ ...window.lapdogs, now: performance.now() }));
  const frames = after.frames - before.frames;
  const fps = frames / ((after.now - before.now) / 1000);
  const cppMs = (after.cppMsTotal - before.cppMsTotal) / Math.max(frames, 1);
  console.log(`figures: ${fps.toFixed(1)} frames a second, ${cppMs.toFixed(2)} ms of C++ a frame`);

  const panel = (await dump()).tutorial;
  await page.touchscreen.tap(206, 470);
  await page.waitForTimeout(700);
  const moved = (await dump()).tutorial;
  check("a touch moves the coach's panel on", moved.panel === panel.panel + 1,
        `panel ${panel.panel} -> ${moved.panel}`);

  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const code = readFileSync(codeFile, "utf8");
  const expected = JSON.parse(readFileSync(expectedFile, "utf8"));
  const desktops = (game) => same(game.coins, expected.coins) && game.level === expected.level &&
    same(game.upgrades, expected.upgrades) &&
    same(game.blocks.map((b) => b.BuildLv), expected.blocks.map((b) => b.BuildLv));
  const loaded = page.waitForEvent("load", { timeout: 30000 });
  const problem = await page.evaluate((text) => Module.ccall("lapdogs_import_save_code", "number",
                                                             ["string"], [text]), code);
  check("the desktop's save code is accepted", problem === 0, `problem ${problem}`);
  await loaded;
  await started();
  const imported = await dump();
  check("the imported game is the desktop's", desktops(imported),
        `coins ${JSON.stringify(imported.coins)}, level ${imported.level}`);

  await page.waitForTimeout(1500);
  await persisted();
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
  check("the page threw nothing", errors.length === 0, errors.join("; "));
} catch (error) {
  check("the browser test ran to its end", false, String(error));
} finally {
  await context.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
