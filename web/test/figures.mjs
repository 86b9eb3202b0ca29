// The browser build's figures, measured in Debian's headless Chromium on this machine:
//   node figures.mjs SITE_DIR [SESSION_SECONDS]
// start to first frame (a fresh browser, nothing cached), a busy fight's frame times at
// 1280 x 768, the page's files gzip-compressed, and the tab's memory after a session of fights.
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
