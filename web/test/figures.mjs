// The browser build's figures, measured in Debian's headless Chromium on this machine:
//   node figures.mjs SITE_DIR [SESSION_SECONDS]
// start to first frame (a fresh browser, nothing cached), a busy fight's frame times at
// 1280 x 768 (a frame a call, and live at the browser's own pace), the page's files
// gzip-compressed, and the tab's memory after a session of fights.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launchArgs } from './serve.mjs';

const [site, sessionArg] = process.argv.slice(2);
const sessionSeconds = Number(sessionArg || 600);
const server = await serve({ '/': site });
const base = `http://127.0.0.1:${server.port}/`;
const exe = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};

// The page's files, each gzip-compressed at the highest level, added up.
let raw = 0, packed = 0;
const walk = (dir) => {
  for (const f of fs.readdirSync(dir)) {
    const p = path.join(dir, f);
    if (fs.statSync(p).isDirectory()) walk(p);
    else {
      const b = fs.readFileSync(p);
      raw += b.length;
      packed += zlib.gzipSync(b, { level: 9 }).length;
    }
  }
};
walk(site);
console.log(`transfer: ${(packed / 1048576).toFixed(2)} MB gzip-compressed (${(raw / 1048576).toFixed(2)} MB as files)`);

// Start to first frame: a new browser each time, the cache off; the best and the median of 5.
const starts = [];
for (let i = 0; i < 5; ++i) {
  const browser = await chromium.launch({ executablePath: exe, args: launchArgs() });
  const page = await browser.newPage({ viewport: { width: 1280, height: 768 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const first = new Promise((resolve) => page.on('console', (m) => {
    if (/first frame on screen/.test(m.text())) resolve();
  }));
  await page.goto(base + 'index.html?sw=off');
  await first;
  // The page's own clock starts at the navigation.
  starts.push(await page.evaluate(() => performance.now()));
  await browser.close();
}
console.log(`start to first frame: median ${pct(starts, 0.5).toFixed(0)} ms, best ${Math.min(...starts).toFixed(0)} ms (${starts.map((s) => s.toFixed(0)).join(', ')})`);

// A busy fight at 1280 x 768: each frame's logic and drawing, one frame per call.
const browser = await chromium.launch({ executablePath: exe, args: launchArgs() });
const page = await browser.newPage({ viewport: { width: 1280, height: 768 } });
await page.goto(base + 'index.html?sw=off&automation=1');
await page.waitForFunction(() => window.Module && Module.skyclashStartMs !== undefined);
const run = (l) => page.evaluate((x) => Module.skyclash(x), l);
for (const l of ['click Accept', 'wait 2', 'click Load_Level_Game', 'wait 60', 'click OnClickButton#1', 'wait 60'])
  await run(l);
// The fight: the bot walks up and attacks, with skills, charge and dashes, a frame a call.
const frameMs = await page.evaluate(() => {
  const out = [];
  const keys = ['J', 'J', 'K', 'U', 'J', 'Space', 'J', 'C', 'T', 'J'];
  for (let f = 0; f < 1200; ++f) {
    if (f % 12 === 0) Module.skyclash(`key ${keys[(f / 12) % keys.length]} down`);
    if (f % 12 === 3) Module.skyclash(`key ${keys[(f / 12 | 0) % keys.length]} up`);
    if (f % 60 === 0) Module.skyclash(`axis ${f % 120 ? -1 : 1} 0`);
    if (f % 60 === 20) Module.skyclash('axis 0 0');
    const t = performance.now();
    Module.skyclash('wait 1');
    out.push(performance.now() - t);
  }
  return out;
});
console.log(`busy fight, 1280x768, one frame's logic and drawing: p50 ${pct(frameMs, 0.5).toFixed(2)} ms, p95 ${pct(frameMs, 0.95).toFixed(2)} ms, max ${Math.max(...frameMs).toFixed(2)} ms (${frameMs.length} frames)`);

// The animation frames themselves over 10 s of the game running on its own (the menu).
await page.goto(base + 'index.html?sw=off');
await page.waitForFunction(() => window.Module && Module.skyclashStartMs !== undefined);
const gaps = await page.evaluate(() => new Promise((resolve) => {
  const out = [];
  let last = performance.now();
  const end = last + 10000;
  const tick = (t) => {
    out.push(t - last);
    last = t;
    if (t < end) requestAnimationFrame(tick); else resolve(out);
  };
  requestAnimationFrame(tick);
}));
console.log(`animation frames, menu: p50 ${pct(gaps, 0.5).toFixed(1)} ms, p95 ${pct(gaps, 0.95).toFixed(1)} ms apart`);

// A live busy fight at the browser's own pace: the level-5 story fight at 1280 x 768, the
// game running in real time on the page's animation frames while busy inputs come from the
// keyboard (walking, attacks, dashes, skills, charge, guard, combo, transform), for 30 s.
// Each animation frame's interval and the game's own work in it (logic and drawing) are timed
// by a wrapper around requestAnimationFrame that the page's scripts find in place of the
// browser's.
const liveSeconds = 30;
{
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 768 } });
  await ctx.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    const f = (window.skyclashFrames = { on: false, at: [], work: [] });
    window.requestAnimationFrame = (cb) => raf((t) => {
      const t0 = performance.now();
      try {
        cb(t);
      } finally {
        if (f.on) {
          f.at.push(t);
          f.work.push(performance.now() - t0);
        }
      }
    });
  });
  const ready = async (query) => {
    const p = await ctx.newPage();
    await p.goto(base + 'index.html?sw=off' + query);
    await p.waitForFunction(() => window.Module && Module.skyclashStartMs !== undefined);
    return p;
  };
  // A fresh store: the notice accepted, then level 5 the frontier (the store tool as the page's
  // command line; the pages of a context share one IndexedDB).
  let p = await ready('&automation=1');
  await p.evaluate(() => { Module.skyclash('click Accept'); Module.skyclash('wait 2'); return Module.skyclashFilesKept(); });
  await p.close();
  p = await ready('&args=' + encodeURIComponent('store set LEVELS 5'));
  await p.evaluate(() => { Module.skyclashKeepFiles(); return Module.skyclashFilesKept(); });
  await p.close();
  // The game in real time from here: only looks go through Module.skyclash (a command that
  // plays would take the frames over), the rest is the mouse and the keyboard.
  const live = await ready('');
  const look = async (line) => JSON.parse(await live.evaluate((l) => Module.skyclash(l), line));
  // A real click on the widget of the 1280 x 768 layout so named, once it shows.
  const clickOn = async (name) => {
    for (let i = 0; ; ++i) {
      const o = (await look('dump-objects')).objects.find((x) => x.name === name && x.active && x.rect);
      if (o) {
        const [x, y, w, h] = o.rect;
        await live.mouse.click(x + w / 2, y + h / 2);
        return;
      }
      if (i === 100) throw new Error(`no ${name} to click`);
      await live.waitForTimeout(100);
    }
  };
  await clickOn('Load_Level_Game');
  await clickOn('Level_5');
  // Past the fight's opening, then measured.
  await live.waitForTimeout(4000);
  const scene = (await look('dump-objects')).scene;
  if (scene !== 'Play') throw new Error(`the level-5 fight did not start (${scene})`);
  await live.evaluate(() => { window.skyclashFrames.on = true; });
  const taps = ['j', 'j', 'k', 'j', 'u', 'j', 'i', 'j', 'o', 'j', 'c', 'j', 't', 'j'];
  // Measured while a fight runs: a fight decided before the time is up is played again (its
  // result screen and the new fight's opening not measured) until 30 s of fighting are timed.
  let tick = 0, fights = 1, fought = 0, since = Date.now();
  // A pause marks a break in the frames' times: no interval is counted across it.
  const measure = (on) => live.evaluate((x) => {
    window.skyclashFrames.on = x;
    if (!x) window.skyclashFrames.at.push(null);
  }, on);
  await measure(true);
  while (fought + (Date.now() - since) < liveSeconds * 1000) {
    // Walk right for a second, left for half of one, a key tapped every tenth of a second,
    // every two seconds a charge held, every three a guard.
    const phase = tick % 15;
    if (phase === 0) { await live.keyboard.up('ArrowLeft'); await live.keyboard.down('ArrowRight'); }
    if (phase === 10) { await live.keyboard.up('ArrowRight'); await live.keyboard.down('ArrowLeft'); }
    if (tick % 20 === 5) await live.keyboard.down(' ');
    if (tick % 20 === 9) await live.keyboard.up(' ');
    if (tick % 30 === 17) await live.keyboard.down('l');
    if (tick % 30 === 20) await live.keyboard.up('l');
    await live.keyboard.press(taps[tick % taps.length]);
    if (tick % 10 === 0) {
      const names = (await look('list-buttons')).map((b) => b.name);
      if (names.includes('PlayAgain')) {
        await measure(false);
        fought += Date.now() - since;
        for (const k of ['ArrowLeft', 'ArrowRight', ' ', 'l']) await live.keyboard.up(k);
        await clickOn('Replay');
        await live.waitForTimeout(4000);
        ++fights;
        since = Date.now();
        await measure(true);
      }
    }
    ++tick;
    await live.waitForTimeout(100 - ((Date.now() - since) % 100));
  }
  await measure(false);
  const f = await live.evaluate(() => window.skyclashFrames);
  const gaps = f.at.slice(1).map((t, i) => (t === null || f.at[i] === null ? null : t - f.at[i]))
    .filter((g) => g !== null);
  const fmt = (xs) => `p50 ${pct(xs, 0.5).toFixed(2)} ms, p95 ${pct(xs, 0.95).toFixed(2)} ms, max ${Math.max(...xs).toFixed(2)} ms`;
  console.log(`live busy fight, level 5, 1280x768, ${liveSeconds} s in real time (${f.work.length} animation frames, ${fights} fight${fights > 1 ? 's' : ''}):`);
  console.log(`  the game's own work a frame: ${fmt(f.work)}, ${f.work.filter((x) => x > 16.7).length} over 16.7 ms`);
  console.log(`  animation frames apart: ${fmt(gaps)}, ${gaps.filter((x) => x > 18).length} over 18 ms, ${gaps.filter((x) => x > 25).length} over 25 ms (a frame missed)`);
  await ctx.close();
}

// The tab's memory after a session: level-1 fights again and again for SESSION_SECONDS.
await page.goto(base + 'index.html?sw=off&automation=1');
await page.waitForFunction(() => window.Module && Module.skyclashStartMs !== undefined);
await run('click Accept');
const cdp = await page.context().newCDPSession(page);
const t0 = Date.now();
let fights = 0;
while (Date.now() - t0 < sessionSeconds * 1000) {
  await page.evaluate(() => {
    const s = (l) => Module.skyclash(l);
    s('wait 2'); s('click Load_Level_Game'); s('wait 60'); s('click OnClickButton#1'); s('wait 60');
    // The test's bot: walk up to the boss and attack, until the result screen.
    for (let i = 0; i < 1500; ++i) {
      const names = JSON.parse(s('list-buttons')).map((b) => b.name);
      if (names.includes('ReturnHome')) break;
      const d = JSON.parse(s('dump-objects'));
      const p = d.objects.find((o) => o.name === 'Player');
      const b = d.objects.find((o) => o.tag === 'Boss' && o.active);
      const dx = p && b ? b.position[0] - p.position[0] : 0;
      if (Math.abs(dx) > 1.6) { s(`axis ${dx > 0 ? 1 : -1} 0`); s('wait 6'); }
      else { s('axis 0 0'); s('key J down'); s('wait 2'); s('key J up'); s('wait 4'); }
    }
    s('click ReturnHome'); s('wait 60');
  });
  ++fights;
}
await cdp.send('HeapProfiler.collectGarbage');
const m = await page.evaluate(() => ({ wasm: Module.HEAP8.buffer.byteLength,
                                       js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
console.log(`memory after ${Math.round((Date.now() - t0) / 1000)} s (${fights} fights): wasm ${(m.wasm / 1048576).toFixed(0)} MB + JS heap ${(m.js / 1048576).toFixed(1)} MB = ${((m.wasm + m.js) / 1048576).toFixed(0)} MB`);
await browser.close();
server.close();
