// The web build in a real browser (Debian's chromium, headless, WebGL through
// SwiftShader): first launch, agreement and age, a VorovUv game to its end and a
// Block piece dragged by touch to a score, a reload at once that keeps the
// agreement, the best score and the resumable game, a tab closed at once and
// resumed in the next, two tabs of one profile (the second waits, then takes
// over), a Breaker ball launched by touch to a broken brick, VorovUv reloaded
// mid-game, the manifest accepted and a reload without network that plays, the
// fullscreen button both ways, the window at phone (2x, 3x, landscape) and tablet
// shapes (landscape showing the backdrop up to both edges), and the loading bar on a
// slow link. Fails on any console error or page error.
//
//   node browser_test.cjs URL SHOTS_DIR
//
// Every wait names what it waits for and gives up with that name; the game's own
// frame counter paces the input, so a slow machine only makes it slower.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const [url, shots] = process.argv.slice(2);
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const SEED = 1;
const TOTAL_MS = 15 * 60 * 1000;  // a hang ends here, with the step it hung in

let step = "starting";
const problems = [];  // console errors and page errors, checked at the end
const figures = {};

function log(text) {
  console.log(`web test: ${text}`);
}

function fail(text) {
  throw new Error(`${step}: ${text}`);
}

const watchdog = setTimeout(() => {
  console.error(`web test: FAILED, no end after ${TOTAL_MS / 60000} minutes (at: ${step})`);
  process.exit(1);
}, TOTAL_MS);

// ---- the page ----

function watch(page) {
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()} (${step})`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message} (${step})`));
}

async function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("morvane_state", "string", [], [])));
}

async function where(page, name) {
  const xy = await page.evaluate((n) => Module.ccall("morvane_where", "string", ["string"], [n]), name);
  if (!xy) return null;
  const [x, y] = xy.split(" ").map(Number);
  return { x, y };
}

async function frames(page) {
  return page.evaluate(() => window.morvaneStats.frames);
}

// Waits until the game has drawn n more frames: input and its effects are paced
// by the game, never by the clock.
async function nextFrames(page, n, what = `${n} frames`) {
  const target = (await frames(page)) + n;
  await page
    .waitForFunction((t) => window.morvaneStats.frames >= t, { timeout: 60000, polling: 50 }, target)
    .catch(() => fail(`the game stopped drawing (waiting for ${what})`));
}

function find(objects, name) {
  for (const o of objects) {
    if (o.name === name) return o;
    const hit = find(o.children || [], name);
    if (hit) return hit;
  }
  return null;
}

function component(dump, object, type = object) {
  const o = find(dump.objects || [], object);
  return o && o.components ? o.components[type] : undefined;
}

function active(dump, name) {
  const o = find(dump.objects || [], name);
  return !!(o && o.active);
}

// Polls the state until check(dump) is true; house ads that cover the game on the
// way are closed, as a player would.
async function until(page, what, check, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let dump = {};
  while (Date.now() < end) {
    dump = await state(page);
    if (check(dump)) return dump;
    if (active(dump, "house_ad_close_gr")) await tap(page, "house_ad_close_gr");
    await new Promise((r) => setTimeout(r, 150));
  }
  fail(`timed out after ${timeoutMs / 1000} s waiting for ${what} (screen: ${dump.screen})`);
}

// Polls the state until check(dump) is true, touching nothing.
async function watchUntil(page, what, check, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let dump = {};
  while (Date.now() < end) {
    dump = await state(page);
    if (check(dump)) return dump;
    await new Promise((r) => setTimeout(r, 150));
  }
  fail(`timed out after ${timeoutMs / 1000} s waiting for ${what} (screen: ${dump.screen})`);
}

// Loads the page until its first frame; a load that fails or stalls is retried.
async function open(page, target) {
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.goto(target, { waitUntil: "load", timeout: 60000 });
      await page.waitForFunction("window.morvaneStats && (window.morvaneStats.ready || window.morvaneStats.failed)", {
        timeout: 120000,
        polling: 100,
      });
      const stats = await page.evaluate(() => window.morvaneStats);
      if (stats.failed) fail(`the page reports: ${stats.failed}`);
      return stats;
    } catch (e) {
      if (attempt >= 3 || String(e.message).includes("the page reports")) throw e;
      log(`load attempt ${attempt} failed (${e.message}); retrying`);
    }
  }
}

// Mouse press and release on an object, two game frames apart; then two more
// frames, unless the release takes the page to the background.
async function tap(page, name, { thenWait = true } = {}) {
  const p = await where(page, name);
  if (!p) fail(`no object ${name} to tap`);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await nextFrames(page, 2, `the press on ${name}`);
  await page.mouse.up();
  if (thenWait) await nextFrames(page, 2, `the release on ${name}`);
}

async function shot(page, name) {
  await nextFrames(page, 3, `a frame for the screenshot ${name}`);
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

async function settings(page) {
  return (await state(page)).settings || {};
}

// From a game through its options menu, whose Home button wakes 6.5 game
// seconds into the screen.
async function goHome(page) {
  await until(page, "the Home button to wake", (d) => d.clock >= 6.6, 30000);
  await tap(page, "b_options_menu_gr");
  await until(page, "the options menu with Home", (d) => active(d, "b_opt_menu_home_gr"));
  await tap(page, "b_opt_menu_home_gr");
  await until(page, "the start screen", (d) => d.screen === "MainMenu");
}

// ---- the steps ----

async function firstLaunch(page) {
  step = "first launch";
  const stats = await open(page, `${url}?seed=${SEED}`);
  figures.firstFrameMs = Math.round(stats.ready);
  let dump = await until(page, "the start screen", (d) => d.screen === "MainMenu");
  if (!active(dump, "terms_menu")) fail("no agreement panel on a first launch");
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (canvas[0] !== 540 || canvas[1] !== 960) fail(`canvas buffer ${canvas} for a 540 x 960 window`);
  await shot(page, "first-launch");

  step = "link";
  // The app's own pages lie beside the game's: TERMS OF USE opens one in a tab
  // of its own, from the page's server, with its text.
  const opened = page.browser().waitForTarget((t) => t.type() === "page" && /\/terms\.html$/.test(t.url()), {
    timeout: 30000,
  });
  await tap(page, "b_terms_of_use_gr", { thenWait: false });
  const tab = await opened.catch(() => fail("no new tab for TERMS OF USE"));
  figures.link = tab.url();
  if (new URL(figures.link).origin !== new URL(url).origin) fail(`TERMS OF USE opened ${figures.link}`);
  const other = await tab.page();
  await other
    .waitForFunction(() => document.readyState === "complete" && document.querySelector("h1"), { timeout: 30000 })
    .catch(() => fail(`the page ${figures.link} shows no heading`));
  const [title, length] = await other.evaluate(() => [document.querySelector("h1").textContent, document.body.innerText.length]);
  if (title !== "Terms of Use" || length < 300) fail(`the terms page has "${title}" and ${length} characters`);
  await other.close();
  await page.bringToFront();  // a background tab draws no frames
  await nextFrames(page, 2, "the game back in front");

  step = "blocked link";
  // A browser that refuses the new tab: the page says so in a notice and the log.
  await page.evaluate(() => {
    window.morvaneOpen = window.open;
    window.open = () => null;
  });
  await tap(page, "b_privacy_app_gr");
  await until(page, "the refused tab in the log", (d) =>
    (d.log || []).some((l) => String(l).includes("the browser blocked the new tab")),
  );
  await shot(page, "blocked-link");
  await page.evaluate(() => {
    window.open = window.morvaneOpen;
  });

  step = "agreement";
  await tap(page, "b_agree_gr");
  // The first tap is the gesture that lets the page's audio play.
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  if (audio !== "running") fail(`audio is ${audio} after the first tap`);
  dump = await until(page, "the age question", (d) => active(d, "age_menu") && !active(d, "terms_menu"));
  if (dump.settings.AgreeCount_01 !== 1) fail(`AgreeCount_01 is ${dump.settings.AgreeCount_01}`);

  step = "age";
  const ageKeyboard = await page.evaluate(() => document.activeElement.inputMode);
  if (ageKeyboard !== "numeric") fail(`the age field asks for the ${ageKeyboard} keyboard`);
  await page.keyboard.type("25", { delay: 50 });
  await nextFrames(page, 3, "the typed age");
  await tap(page, "b_age_ok_gr");
  dump = await until(page, "the age menu to close", (d) => !active(d, "age_menu"));
  if (dump.settings.PlayerAge !== 25) fail(`PlayerAge is ${dump.settings.PlayerAge}, typed 25`);
  await shot(page, "start");
}

// HOW TO PLAY from the start screen: a tap opens it, the next button turns the
// page, the back key closes it.
async function howToPlay(page) {
  step = "how to play";
  await tap(page, "b_help_gr");
  await until(page, "the HOW TO PLAY page", (d) => active(d, "how_to_play"));
  await tap(page, "b_help_next_gr");
  const dump = await until(page, "the second page", (d) => active(d, "help_page_block"));
  if (component(dump, "how_to_play", "HowToPlay").page !== 1) fail("the next button did not turn the page");
  await shot(page, "how-to-play");
  await page.keyboard.press("Escape");
  await until(page, "the page to close", (d) => !active(d, "how_to_play") && d.screen === "MainMenu");

  step = "top 10";
  await tap(page, "b_scores_gr");
  let board = await until(page, "the TOP 10 panel", (d) => active(d, "score_board"));
  await tap(page, "b_scores_hard_gr");
  board = await until(page, "the Hard table", (d) => component(d, "score_board", "ScoreBoard").table === "vorovUv_match3_hard");
  await shot(page, "top-10");
  await page.keyboard.press("Escape");
  await until(page, "the panel to close", (d) => !active(d, "score_board") && d.screen === "MainMenu");
}

async function playVorovUv(page) {
  step = "VorovUv";
  await tap(page, "b_play_vorovUv_match3_gr");
  await until(page, "the VorovUv screen", (d) => d.screen === "VorovUvGame" && component(d, "VorovUvInGame"));
  // Held Up drops each piece at speed: the well fills in well under a minute.
  const f0 = await frames(page);
  const t0 = Date.now();
  await page.keyboard.down("ArrowUp");
  await nextFrames(page, 120, "VorovUv play");
  figures.fps = Math.round(((await frames(page)) - f0) / ((Date.now() - t0) / 1000));
  await shot(page, "vorovuv");
  const ended = await until(
    page,
    "the VorovUv well to fill",
    (d) => d.screen !== "VorovUvGame" || component(d, "VorovUvInGame").VorovUvInGame_bool === false,
    180000
  );
  await page.keyboard.up("ArrowUp");
  const score = ended.settings.ScoreTmp;
  if (!(score > 0)) fail(`the game ended with ScoreTmp ${score}`);
  const over = await until(page, "the game-over screen", (d) => d.screen === "GameOver", 60000);
  figures.vorovuvScore = score;
  const best = Object.entries(over.settings).filter(([k, v]) => /best|hi/i.test(k) && v === score);
  if (best.length === 0) fail(`no best score of ${score} stored: ${JSON.stringify(over.settings)}`);
  figures.bestKey = best[0][0];
  await shot(page, "game-over");

  step = "watch";
  // WATCH plays the game just ended again, marked, here at x4, back to the
  // game-over screen with the same final score. Nothing is tapped meanwhile:
  // the recording closes its own adverts, and a tap would pause the replay.
  await tap(page, "b_go_watch_gr");
  await watchUntil(page, "the replay", (d) => d.screen === "VorovUvGame" && d.notice.startsWith("REPLAY"));
  await nextFrames(page, 30, "the replay");
  await shot(page, "replay");
  await page.keyboard.press("4");
  const back = await watchUntil(
    page,
    "the replay's end",
    (d) => d.screen === "GameOver" && d.log.some((l) => l.includes("Replay watched")),
    180000
  );
  const watched = back.log.find((l) => l.includes("Replay watched"));
  if (!watched.includes(" matches") || !watched.includes(` score ${score} `)) fail(`the replay ended: ${watched}`);
  figures.replayScore = score;
  // The screen comes back as it was, the new best still shown, also when the
  // replay is left midway.
  await nextFrames(page, 3, "the game-over screen's first frame");
  if (!active(await state(page), "kubok_new_best")) fail("after the replay the game-over screen no longer shows the new best");
  await tap(page, "b_go_watch_gr");
  await watchUntil(page, "the replay again", (d) => d.screen === "VorovUvGame" && d.notice.startsWith("REPLAY"));
  await page.keyboard.press("Escape");
  await watchUntil(page, "the replay to be left", (d) => d.screen === "GameOver");
  await nextFrames(page, 3, "the game-over screen's first frame");
  if (!active(await state(page), "kubok_new_best")) fail("a replay left midway brought the game-over screen back without its new best");

  step = "share";
  // Linux chromium has no share sheet: the text goes to the clipboard.
  const sheet = await page.evaluate(() => typeof navigator.share === "function");
  await page.browser().defaultBrowserContext().overridePermissions(new URL(url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await page.evaluate(() => navigator.clipboard.writeText(""));
  await tap(page, "b_go_share_gr");
  if (!sheet) {
    const want = component(await state(page), "b_go_share_gr", "B_GO_Share").shareMessageAll;
    const end = Date.now() + 20000;
    let got = "";
    while (Date.now() < end && got !== want) {
      got = await page.evaluate(() => navigator.clipboard.readText());
      await new Promise((r) => setTimeout(r, 100));
    }
    if (got !== want || !want.includes(String(score))) fail(`clipboard holds "${got}", want "${want}" with the best score`);
  }
}

function pieces(dump) {
  const spawn = find(dump.objects, "tetromino_Spawn_gr");
  return spawn ? spawn.children.filter((c) => c.active && c.components && c.components.BlockTetromino) : [];
}

// From the start screen, a new Block game (the same seed offers the same pieces)
// whose middle piece is dragged by touch onto the board above it; returns the score.
async function placeBlockPiece(page) {
  await tap(page, "b_play_block_gr");
  await until(page, "the Block prompt or game", (d) => active(d, "b_load_menu_no_gr") || d.screen === "BlockGame");
  if (active(await state(page), "b_load_menu_no_gr")) await tap(page, "b_load_menu_no_gr");
  let dump = await until(page, "three pieces offered", (d) => d.screen === "BlockGame" && pieces(d).length === 3);
  await nextFrames(page, 60, "the pieces to grow in");

  // Touch: hold the middle piece and drop it on the board above, the offsets the
  // command-line check uses at 540 x 960, scaled by the window's height.
  const middle = pieces(dump).sort((a, b) => a.position[0] - b.position[0])[1];
  const from = await where(page, middle.name);
  const h = (await page.viewport()).height;
  const to = { x: from.x - (24 * h) / 960, y: from.y - (194 * h) / 960 };
  await page.touchscreen.touchStart(from.x, from.y);
  await nextFrames(page, 2, "the touch on the piece");
  for (let i = 1; i <= 4; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 4, from.y + ((to.y - from.y) * i) / 4);
    await nextFrames(page, 2, "the drag");
  }
  await page.touchscreen.touchEnd();
  dump = await until(page, "a score from the placed piece", (d) => component(d, "BlockInGame").score > 0, 20000);
  return component(dump, "BlockInGame").score;
}

// The resume prompt of a game from the start screen, answered yes; returns the resumed state.
async function resume(page, button, screen) {
  await until(page, "the start screen", (d) => d.screen === "MainMenu");
  await tap(page, button);
  await until(page, "the resume prompt", (d) => active(d, "b_load_menu_yes_gr"));
  await tap(page, "b_load_menu_yes_gr");
  return until(page, `the resumed game on ${screen}`, (d) => d.screen === screen && d.clock > 0);
}

async function playBlock(page) {
  step = "Block";
  await until(page, "a way home from game over", (d) => find(d.objects, "b_go_main_menu_gr") !== null || d.screen === "MainMenu");
  if ((await state(page)).screen !== "MainMenu") await tap(page, "b_go_main_menu_gr");
  await until(page, "the start screen", (d) => d.screen === "MainMenu");
  figures.blockScore = await placeBlockPiece(page);
  await shot(page, "block");
}

// Reloaded the moment the piece is down: the page being left saves and stores.
async function reload(page) {
  step = "reload";
  const stats = await open(page, `${url}?seed=${SEED}`);
  figures.reloadFirstFrameMs = Math.round(stats.ready);
  const dump = await until(page, "the start screen", (d) => d.screen === "MainMenu");
  if (active(dump, "terms_menu")) fail("the agreement was forgotten");
  if (active(dump, "age_menu")) fail("the age was forgotten");
  const s = dump.settings;
  if (s.AgreeCount_01 !== 1 || s.PlayerAge !== 25) fail(`settings after reload: ${JSON.stringify(s)}`);
  if (s[figures.bestKey] !== figures.vorovuvScore) fail(`best score ${s[figures.bestKey]} after reload`);

  step = "resume after reload";
  const resumed = await resume(page, "b_play_block_gr", "BlockGame");
  const score = component(resumed, "BlockInGame").score;
  if (score !== figures.blockScore) fail(`resumed with score ${score}, left with ${figures.blockScore}`);
  await goHome(page);
}

// A tab closed the moment a piece is down: the next tab of the profile resumes it.
async function closeTab(page) {
  step = "tab closed right after a placement";
  const score = await placeBlockPiece(page);
  const browser = page.browser();
  await page.close();
  page = current = await browser.newPage();
  watch(page);
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
  await open(page, `${url}?seed=${SEED}`);
  const resumed = await resume(page, "b_play_block_gr", "BlockGame");
  const got = component(resumed, "BlockInGame").score;
  if (got !== score) fail(`resumed with score ${got}, the closed tab left ${score}`);
  return page;
}

async function tabPart(page) {
  return page.evaluate(() => window.morvaneStats && window.morvaneStats.tab);
}

// Two tabs of one profile: the second says the game is open in the first and
// writes nothing; asked to play there, it takes over once the first has paused,
// stored and stepped back, with everything the first had stored.
async function twoTabs(first) {
  step = "a second tab";
  const playing = component(await state(first), "BlockInGame");
  if (!playing) fail("no Block game going on in the first tab");
  const second = (current = await first.browser().newPage());
  watch(second);
  await second.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
  await second.bringToFront();
  await second.goto(`${url}?seed=${SEED}`, { waitUntil: "load", timeout: 60000 });
  await second
    .waitForFunction(() => window.morvaneStats.tab === "waiting" && !document.getElementById("here").hidden, {
      timeout: 60000,
      polling: 100,
    })
    .catch(async () => fail(`the second tab is "${await tabPart(second)}" instead of waiting`));
  const says = await second.evaluate(() => document.getElementById("status").textContent);
  if (!/open in another tab/.test(says)) fail(`the second tab says "${says}"`);
  await second.screenshot({ path: path.join(shots, "second-tab.png") });

  // The first tab, now in the background, has saved and stored its game.
  await first
    .waitForFunction(
      () => {
        const p = Module.morvaneProfile;
        return p.fingerprint() === p.stored && /saveFile_block/.test(p.stored);
      },
      { timeout: 30000, polling: 100 }
    )
    .catch(() => fail("the first tab did not save and store its game in the background"));
  const stored = await first.evaluate(() => localStorage.getItem(Module.morvaneProfile.key));
  await new Promise((r) => setTimeout(r, 2000));
  if ((await second.evaluate(() => window.morvaneStats.frames)) !== 0) fail("the waiting tab runs the game");
  if ((await first.evaluate(() => localStorage.getItem(Module.morvaneProfile.key))) !== stored)
    fail("the stored profile changed while both tabs were open and the first in the background");

  step = "taking over";
  await second.click("#here");
  await second
    .waitForFunction(() => window.morvaneStats.tab === "playing" && window.morvaneStats.ready, { timeout: 120000, polling: 100 })
    .catch(() => fail("the second tab did not take over"));
  if ((await tabPart(first)) !== "given") fail(`the first tab is "${await tabPart(first)}" after the take-over`);
  const s = (await settings(second)) || {};
  if (s[figures.bestKey] !== figures.vorovuvScore) fail(`best score ${s[figures.bestKey]} in the tab that took over`);
  const resumed = await resume(second, "b_play_block_gr", "BlockGame");
  const score = component(resumed, "BlockInGame").score;
  if (score !== playing.score) fail(`resumed with ${score} in the second tab, the first had ${playing.score}`);

  // The first tab says where the game went and never writes again.
  const before = await second.evaluate(() => localStorage.getItem(Module.morvaneProfile.key));
  await first.bringToFront();
  await new Promise((r) => setTimeout(r, 1500));
  const told = await first.evaluate(() => [document.getElementById("status").textContent, Module.morvaneProfile.stores]);
  if (!/open in another tab/.test(told[0])) fail(`the first tab says "${told[0]}"`);
  await first.screenshot({ path: path.join(shots, "given-tab.png") });
  if ((await first.evaluate(() => localStorage.getItem(Module.morvaneProfile.key))) !== before)
    fail("the tab that gave the game away stored the profile");
  await first.close();
  await second.bringToFront();
  await goHome(second);
  return second;
}

// Breaker by touch: the serve's arrow turned by a drag above the waiting ball,
// the ball launched on the lift, and a brick broken for a score.
async function playBreaker(page) {
  step = "Breaker";
  await tap(page, "b_play_breaker_gr");
  await until(page, "the Breaker prompt or game", (d) => active(d, "b_load_menu_no_gr") || d.screen === "BreakerGame");
  if (active(await state(page), "b_load_menu_no_gr")) await tap(page, "b_load_menu_no_gr");
  await until(page, "the ball waiting under the arrow", (d) => d.screen === "BreakerGame" && active(d, "ArrowGr"));
  const ball = await where(page, "ArrowGr");
  if (!ball) fail("no arrow over the waiting ball");
  const h = (await page.viewport()).height;
  const above = (dx) => ({ x: ball.x + (dx * h) / 960, y: ball.y - (200 * h) / 960 });
  await page.touchscreen.touchStart(above(0).x, above(0).y);
  await nextFrames(page, 2, "the touch above the ball");
  for (let i = 1; i <= 3; ++i) {
    await page.touchscreen.touchMove(above(10 * i).x, above(10 * i).y);
    await nextFrames(page, 4, "the aiming drag");
  }
  await page.touchscreen.touchEnd();
  await until(page, "the launch", (d) => component(d, "Breaker_GameController").IsBallInGame_Bool === true, 10000);
  const dump = await until(page, "a broken brick", (d) => component(d, "Breaker_GameController").Breaker_Score > 0, 30000);
  figures.breakerScore = component(dump, "Breaker_GameController").Breaker_Score;
  await shot(page, "breaker");

  await goHome(page);
}

// Serves straight up on the Breaker screen and waits for the game-over
// screen: the level, a single brick above the serve, won.
async function winOneBrick(page) {
  await until(page, "the ball waiting under the arrow", (d) => d.screen === "BreakerGame" && active(d, "ArrowGr"));
  const ball = await where(page, "ArrowGr");
  const h = (await page.viewport()).height;
  await page.touchscreen.touchStart(ball.x, ball.y - (200 * h) / 960);
  await nextFrames(page, 4, "the touch above the ball");
  await page.touchscreen.touchEnd();
  await until(page, "the level won and the game over", (d) => d.screen === "GameOver", 40000);
}

// The player's own levels: a share code pasted in the editor becomes a pack;
// TEST plays its level, a single brick straight above the serve, to its win,
// and the game-over screen's menu button comes back to the editor; PLAY plays
// the pack to its win under the pack's own best.
const oneBrickCode = "MVL10050M2GA1850M2GA1820P11KRTC7G";
async function myLevels(page) {
  step = "my levels";
  await tap(page, "b_my_levels_gr");
  await until(page, "the level editor", (d) => d.screen === "BreakerLevels");
  await tap(page, "b_levels_paste");
  await until(page, "the paste panel", (d) => active(d, "paste_panel"));
  // Its head typed (lower case, dashed), the rest pasted as copied from a
  // chat, line end and all; the field asks a phone for its letter keyboard.
  await page.keyboard.type(oneBrickCode.slice(0, 10).toLowerCase().replace(/(.{5})/g, "$1-"));
  const keyboard = await page.evaluate((text) => {
    const box = document.activeElement;
    const data = new DataTransfer();
    data.setData("text/plain", text);
    box.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    return box.inputMode;
  }, oneBrickCode.slice(10) + "\n");
  if (keyboard !== "text") fail(`the code field asks for the ${keyboard} keyboard`);
  await nextFrames(page, 3, "the typed and pasted code");
  await tap(page, "b_paste_add");
  const pasted = await until(page, "the pasted pack", (d) => !active(d, "paste_panel"), 10000);
  const editor = component(pasted, "LevelEditorController");
  if (editor.levels !== 1 || !editor.rows[9].startsWith("0,0,0,0,0,1,"))
    fail(`the pasted pack is not the code's: ${JSON.stringify(editor)}`);
  await shot(page, "level-editor");
  // The pack list shows both packs (the first visit's and the pasted one);
  // a tap on the first row opens it, and the pasted one is picked again.
  const listed = (d) => component(d, "LevelEditorController").list.open;
  const editing = (d) => !listed(d) && component(d, "LevelEditorController").pack;
  await tap(page, "b_levels_packs");
  const list = component(await until(page, "the pack list", listed), "LevelEditorController");
  if (list.list.count !== 3) fail(`the pack list holds ${list.list.count - 1} packs, not 2`);
  await shot(page, "pack-list");
  await tap(page, "pack_row_0");
  await until(page, "the first pack", (d) => editing(d) === "pack-1");
  await tap(page, "b_levels_packs");
  await until(page, "the pack list again", listed);
  await tap(page, "pack_row_1");
  await until(page, "the pasted pack again", (d) => editing(d) === "pack-2");
  const best = (await settings(page)).BreakerHiScore;
  await tap(page, "b_levels_test");
  await winOneBrick(page);
  if ((await settings(page)).BreakerHiScore !== best) fail("a test game changed the Breaker best");
  await tap(page, "b_go_main_menu_gr");
  const back = await until(page, "the editor again", (d) => d.screen === "BreakerLevels");
  if (component(back, "LevelEditorController").pack !== editor.pack) fail("the editor came back on another pack");
  step = "my levels played";
  await tap(page, "b_levels_play");
  await winOneBrick(page);
  const packBest = `BreakerPackHiScore_${editor.pack.replace(/[^a-z0-9]+/g, "_")}`;
  const stored = await settings(page);
  if (!(stored[packBest] > 0)) fail(`no best score under ${packBest} after the pack was won`);
  if (stored.BreakerHiScore !== best) fail("a pack game changed the Breaker best");
  await tap(page, "b_go_main_menu_gr");
  await until(page, "the editor after the pack", (d) => d.screen === "BreakerLevels");
  await tap(page, "b_levels_back");
  await until(page, "the start screen", (d) => d.screen === "MainMenu");
}

// The piece in VorovUv's well is moving (it entered and has not landed).
function pieceInFlight(dump) {
  const well = find(dump.objects || [], "Tetromino_Falling_gr");
  const piece = ((well && well.children) || [])[0];
  const t = piece && piece.components && piece.components.VorovUvTetromino;
  return !!(t && t.enabled !== false && !t.landed);
}

// VorovUv reloaded mid-game: the game is offered again, its score kept.
async function reloadVorovUv(page) {
  step = "VorovUv reloaded mid-game";
  await tap(page, "b_play_vorovUv_match3_gr");
  await until(page, "a new VorovUv game", (d) => active(d, "b_load_menu_no_gr") || d.screen === "VorovUvGame");
  if (active(await state(page), "b_load_menu_no_gr")) await tap(page, "b_load_menu_no_gr");
  await until(page, "the VorovUv screen", (d) => d.screen === "VorovUvGame" && component(d, "VorovUvInGame"));
  await page.keyboard.down("ArrowUp");
  await nextFrames(page, 150, "VorovUv pieces dropping");
  await page.keyboard.up("ArrowUp");
  // The game is saved as each piece enters the well, and nothing scores until
  // it lands: leave with a piece on its way, held there by the options menu.
  let before;
  for (let tries = 0; !before && tries < 5; tries++) {
    await until(page, "a piece on its way", pieceInFlight);
    await tap(page, "b_options_menu_gr");
    const held = await until(page, "the options menu", (d) => active(d, "b_opt_menu_close_gr"));
    if (pieceInFlight(held)) before = component(held, "VorovUvInGame");
    else {
      await tap(page, "b_opt_menu_close_gr");
      await until(page, "the menu closed", (d) => !active(d, "Canvas_Options_Menu"));
    }
  }
  if (!before) fail("no piece stayed on its way long enough to leave the game");
  if (!before.VorovUvInGame_bool) fail("the VorovUv game ended before the reload");
  await open(page, `${url}?seed=${SEED}`);
  const resumed = await resume(page, "b_play_vorovUv_match3_gr", "VorovUvGame");
  const score = component(resumed, "VorovUvInGame").score;
  if (!(score >= before.score)) fail(`resumed with score ${score}, left with ${before.score}`);
  await goHome(page);
}

// The page as an installed app: the manifest accepted, the worker holding this
// build, a reload without network that plays.
async function installedAndOffline(page) {
  step = "installable";
  await page
    .waitForFunction(
      async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return !!(r && r.active && navigator.serviceWorker.controller);
      },
      { timeout: 60000, polling: 250 }
    )
    .catch(() => fail("no service worker controls the page"));
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await cdp.send("Page.getAppManifest");
  if (!manifest.errors || manifest.errors.length) fail(`manifest errors: ${JSON.stringify(manifest.errors)}`);
  await cdp.detach();

  step = "reload offline";
  await page.setOfflineMode(true);
  try {
    await open(page, `${url}?seed=${SEED}`);
    const dump = await until(page, "the start screen offline", (d) => d.screen === "MainMenu");
    if (dump.settings[figures.bestKey] !== figures.vorovuvScore) fail("the best score is gone offline");
    await tap(page, "b_play_vorovUv_match3_gr");
    await until(page, "a VorovUv game offline", (d) => active(d, "b_load_menu_no_gr") || d.screen === "VorovUvGame");
    if (active(await state(page), "b_load_menu_no_gr")) await tap(page, "b_load_menu_no_gr");
    await until(page, "VorovUv playing offline", (d) => d.screen === "VorovUvGame" && component(d, "VorovUvInGame"));
    await nextFrames(page, 30, "VorovUv offline");
    await shot(page, "offline-vorovuv");
    await goHome(page);
  } finally {
    await page.setOfflineMode(false);
  }
}

// The corner button (and F11) enter and leave fullscreen; the canvas and the
// game's layout follow the window both ways.
async function fullscreen(page) {
  const layoutRight = async (what) => {
    const got = await page.evaluate(() => ({
      buffer: [Module.canvas.width, Module.canvas.height],
      want: [Math.round(innerWidth * Math.min(devicePixelRatio, 2)), Math.round(innerHeight * Math.min(devicePixelRatio, 2))],
      full: !!document.fullscreenElement,
    }));
    if (got.buffer[0] !== got.want[0] || got.buffer[1] !== got.want[1])
      fail(`${what}: canvas buffer ${got.buffer}, window wants ${got.want}`);
    const dump = await until(page, `the start screen ${what}`, (d) => d.screen === "MainMenu");
    const play = await where(page, "b_play_breaker_gr");
    const view = await page.evaluate(() => [innerWidth, innerHeight]);
    if (!play || play.x <= 0 || play.y <= 0 || play.x >= view[0] || play.y >= view[1])
      fail(`${what}: the Breaker button at ${JSON.stringify(play)} in a ${view} window`);
    return got.full;
  };
  step = "fullscreen";
  if (!(await page.evaluate(() => !document.getElementById("full").hidden))) fail("no fullscreen button");
  await page.click("#full");
  await page
    .waitForFunction(() => !!document.fullscreenElement, { timeout: 10000 })
    .catch(() => fail("the button did not enter fullscreen"));
  await nextFrames(page, 5, "a frame in fullscreen");
  if (!(await layoutRight("in fullscreen"))) fail("left fullscreen by itself");
  await shot(page, "fullscreen");
  await page.keyboard.press("F11");
  await page
    .waitForFunction(() => !document.fullscreenElement, { timeout: 10000 })
    .catch(() => fail("F11 did not leave fullscreen"));
  await nextFrames(page, 5, "a frame after fullscreen");
  await layoutRight("after fullscreen");
}

// On a slow link the bar counts the .wasm too: it is short of its end until the
// last byte the page waits for is in. A fresh browser: nothing cached.
async function slowLink() {
  step = "loading on a slow link";
  const browser = await launch();
  try {
    const page = await browser.newPage();
    watch(page);
    await page.evaluateOnNewDocument(() => {
      window.morvaneBar = [];
      new MutationObserver(() => {
        const fill = document.getElementById("fill");
        if (fill) window.morvaneBar.push([performance.now(), parseFloat(fill.style.width) || 0]);
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ["style"] });
    });
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    // 8 Mbit/s: a few seconds for the page.
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 40, downloadThroughput: 1e6, uploadThroughput: 1e6,
    });
    await open(page, `${url}?seed=${SEED}`);
    const seen = await page.evaluate(() => {
      const wasm = performance.getEntriesByType("resource").find((e) => /\.wasm$/.test(e.name));
      const data = performance.getEntriesByType("resource").find((e) => /\.data$/.test(e.name));
      return { wasmEnd: wasm ? wasm.responseEnd : null, dataEnd: data ? data.responseEnd : 0, bar: window.morvaneBar };
    });
    if (seen.wasmEnd === null) fail("no .wasm download seen");
    // The browser stamps the last byte a moment after the page may read it: 100 ms of slack.
    const early = seen.bar.filter(([t]) => t < seen.wasmEnd - 100);
    const most = Math.max(0, ...early.map(([, w]) => w));
    if (most >= 100) fail(`the bar was full ${Math.round(seen.wasmEnd - early.find(([, w]) => w >= 100)[0])} ms before the .wasm was in`);
    if (!seen.bar.some(([, w]) => w >= 100)) fail("the bar never reached its end");
    const at = (t) => Math.max(0, ...seen.bar.filter(([u]) => u <= t).map(([, w]) => w));
    figures.slowBar =
      `${at(seen.dataEnd).toFixed(1)} % when the data file was in, ` +
      `${most.toFixed(1)} % at most before the .wasm was (in at ${Math.round(seen.wasmEnd)} ms)`;
  } finally {
    await browser.close().catch(() => {});
  }
}

// A window wider than the screens' column shows each screen's own backdrop up
// to both edges: down each edge the colour is the one beside the column (a
// fifth in) and darkens towards the bottom, as the backdrop's gradient does; a
// clear colour would be one colour everywhere. Rows under the corner button.
async function edgesShowBackdrop(page, what) {
  const data = await page.screenshot({ encoding: "base64" });
  const problem = await page.evaluate(async (png) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d", { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    const px = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    const w = img.width, h = img.height;
    for (let y = Math.round(h * 0.15); y < h - 2; y += Math.round(h / 16)) {
      const beside = px(Math.floor(w / 5), y);
      for (const x of [0, 1, w - 2, w - 1]) {
        const edge = px(x, y);
        if (edge.some((v, i) => Math.abs(v - beside[i]) > 3))
          return `(${x}, ${y}) is ${edge}, beside the column ${beside}`;
      }
    }
    // Above the banner, which spans the window at the bottom.
    const top = px(0, Math.round(h * 0.15)), bottom = px(0, Math.round(h * 0.8));
    const sum = (p) => p[0] + p[1] + p[2];
    if (sum(top) - sum(bottom) <= 20) return `one colour down the edge: ${top} and ${bottom}`;
    return null;
  }, data);
  if (problem) fail(`${what}: the edge does not show the backdrop: ${problem}`);
}

// The canvas follows the window: its buffer is the CSS size times the pixel ratio,
// and the game lays itself out for that shape.
async function shapes(page) {
  const sizes = [
    { name: "phone", width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    // A 3x screen draws at 2x: sharp text, and frames kept.
    { name: "phone3x", width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { name: "landscape", width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { name: "tablet", width: 1024, height: 768, deviceScaleFactor: 1, isMobile: false, hasTouch: true },
  ];
  for (const size of sizes) {
    step = `${size.name} shape`;
    await page.setViewport(size);
    const density = Math.min(size.deviceScaleFactor, 2);
    const want = [size.width * density, size.height * density];
    await page
      .waitForFunction((w) => Module.canvas.width === w[0] && Module.canvas.height === w[1], { timeout: 30000, polling: 100 }, want)
      .catch(async () => fail(`canvas ${await page.evaluate(() => [Module.canvas.width, Module.canvas.height])}, want ${want}`));
    let dump = await until(page, "the start screen at the new size", (d) => d.screen === "MainMenu");
    await shot(page, `${size.name}-start`);
    if (size.name === "landscape") await edgesShowBackdrop(page, "the start screen");
    await tap(page, "b_play_vorovUv_match3_gr");
    await until(page, "a new VorovUv game", (d) => active(d, "b_load_menu_no_gr") || d.screen === "VorovUvGame");
    if (active(await state(page), "b_load_menu_no_gr")) await tap(page, "b_load_menu_no_gr");
    await until(page, "the VorovUv screen", (d) => d.screen === "VorovUvGame" && component(d, "VorovUvInGame"));
    await nextFrames(page, 90, "VorovUv at this size");
    await shot(page, `${size.name}-vorovuv`);
    if (size.name === "landscape") await edgesShowBackdrop(page, "VorovUv");
    await goHome(page);
    await tap(page, "b_play_block_gr");
    await until(page, "the Block prompt or game", (d) => active(d, "b_load_menu_yes_gr") || d.screen === "BlockGame");
    if (active(await state(page), "b_load_menu_yes_gr")) await tap(page, "b_load_menu_yes_gr");
    dump = await until(page, "the Block screen", (d) => d.screen === "BlockGame" && pieces(d).length > 0);
    await nextFrames(page, 60, "Block at this size");
    await shot(page, `${size.name}-block`);
    if (size.name === "landscape") await edgesShowBackdrop(page, "Block");
    await goHome(page);
  }
}

// Without WebGL or without WebAssembly the page says what is missing.
async function unavailable() {
  const cases = [
    { flags: ["--disable-webgl"], says: "needs WebGL" },
    { flags: [], says: "needs WebAssembly", before: () => delete window.WebAssembly },
  ];
  for (const c of cases) {
    step = `page without ${c.says.split(" ")[1]}`;
    const browser = await launch(c.flags);
    try {
      const page = await browser.newPage();
      if (c.before) await page.evaluateOnNewDocument(c.before);
      await page.goto(url, { waitUntil: "load", timeout: 60000 });
      const failed = await page
        .waitForFunction(() => window.morvaneStats && window.morvaneStats.failed, { timeout: 30000 })
        .then((h) => h.jsonValue())
        .catch(() => fail("no message"));
      if (!failed.includes(c.says)) fail(`the page says "${failed}"`);
      const shown = await page.evaluate(() => document.getElementById("status").textContent);
      if (shown !== failed) fail(`the page shows "${shown}"`);
    } finally {
      await browser.close().catch(() => {});
    }
  }
}

let profileDir = null;
let current = null;  // the tab the test plays in, for the failure's screenshot and state

async function launch(extra = []) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profileDir,
    protocolTimeout: 120000,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio", ...extra],
  });
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "morvane-web-test-"));
  const browser = await launch();
  let page = null;
  try {
    page = current = await browser.newPage();
    page.setDefaultTimeout(60000);
    watch(page);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true });
    await firstLaunch(page);
    await howToPlay(page);
    await playVorovUv(page);
    await playBlock(page);
    await reload(page);
    page = await closeTab(page);
    page = await twoTabs(page);
    await playBreaker(page);
    await myLevels(page);
    await reloadVorovUv(page);
    await installedAndOffline(page);
    await fullscreen(page);
    await shapes(page);
  } catch (e) {
    // What the page showed and held when it failed, for whoever reads the log.
    page = current;
    if (page) {
      await page.screenshot({ path: path.join(shots, "failure.png") }).catch(() => {});
      const dump = await state(page).catch(() => null);
      if (dump) fs.writeFileSync(path.join(shots, "failure.json"), JSON.stringify(dump, null, 1));
      log(`failure screenshot and state in ${shots}`);
    }
    throw e;
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
  profileDir = null;  // a fresh profile each
  await unavailable();
  await slowLink();
  step = "console";
  if (problems.length) fail(problems.join("\n"));
  log(`on a slow link the bar was at ${figures.slowBar}`);
  log(`first frame ${figures.firstFrameMs} ms (reload ${figures.reloadFirstFrameMs} ms), ` +
      `${figures.fps} fps in VorovUv, VorovUv score ${figures.vorovuvScore}, Block score ${figures.blockScore}, ` +
      `Breaker score ${figures.breakerScore}`);
  log(`TERMS OF USE opened ${figures.link} in a new tab; screenshots in ${shots}`);
}

main().then(
  () => {
    clearTimeout(watchdog);
    log("ok");
  },
  (e) => {
    console.error(`web test: FAILED at ${step}: ${e.message}`);
    process.exit(1);
  }
);
