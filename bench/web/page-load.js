// Loads pages in headless Chromium and prints, for each, the gzip-compressed size of the files it
// fetched and the median time from navigation to the painted page over N runs; with two pages,
// their ratio. Runs alternate between the pages, each in a new browser context (empty cache),
// navigated once the browser has settled.
// Usage: node page-load.js SITE_FOLDER BASE_URL RUNS PAGE...   (PAGE: a path below BASE_URL)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch } = require('../../web/tests/browser');

// Resolves with performance.now() (milliseconds since navigation) once the page shows its
// controls with their fonts and pictures and the frame after that has been painted.
function paintedProbe() {
  window.__painted = new Promise((resolve) => {
    const ready = () => document.getElementById('Button1') &&
      [...document.images].every((image) => image.complete);
    const check = () => {
      if (!ready())
        return requestAnimationFrame(check);
      document.fonts.ready.then(() => requestAnimationFrame(() => {
        const channel = new MessageChannel();  // runs right after the frame is painted
        channel.port1.onmessage = () => resolve(performance.now());
        channel.port2.postMessage(null);
      }));
    };
    check();
  });
}

const SETTLE_MS = 500;

async function loadOnce(browser, url) {
  const context = await browser.newContext({ viewport: { width: 564, height: 453 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const fetched = new Set();
  page.on('response', (response) => fetched.add(new URL(response.url()).pathname));
  await page.addInitScript(paintedProbe);
  // A new context opens a browser window, whose own interface (this Chromium's address bar
  // pop-up, a page of its own) takes over 100 ms of processor time to load; on a small machine it
  // would be timed with the page. A browser in use has it loaded long before.
  await page.waitForTimeout(SETTLE_MS);
  await page.goto(url, { waitUntil: 'commit' });
  const painted = await page.evaluate(() => window.__painted);
  await context.close();
  return { painted, fetched };
}

function transferSize(site, pathnames) {
  let raw = 0, gzipped = 0;
  for (const pathname of pathnames) {
    let file = path.join(site, decodeURIComponent(pathname));
    if (pathname.endsWith('/'))
      file = path.join(file, 'index.html');
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { files: pathnames.size, raw, gzipped };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kilobytes = (bytes) => (bytes / 1024).toFixed(1);

async function main() {
  const [site, baseUrl, runsText, ...pages] = process.argv.slice(2);
  const runs = Number(runsText);
  if (!site || !baseUrl || !(runs > 0) || pages.length === 0) {
    console.error('usage: node page-load.js SITE_FOLDER BASE_URL RUNS PAGE...');
    process.exit(2);
  }
  const browser = await launch();
  const results = pages.map(() => ({ times: [], fetched: null }));
  try {
    for (let run = 0; run < runs; ++run) {
      for (const [index, page] of pages.entries()) {
        const { painted, fetched } = await loadOnce(browser, new URL(page, baseUrl).href);
        results[index].times.push(painted);
        results[index].fetched ??= fetched;
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`${'page'.padEnd(20)} ${'files'.padStart(5)} ${'raw KB'.padStart(8)} ${'gzip KB'.padStart(8)} ` +
              `${'painted ms (median, min-max of ' + runs + ')'}`);
  for (const [index, page] of pages.entries()) {
    const size = transferSize(site, results[index].fetched);
    const times = results[index].times;
    console.log(`${page.padEnd(20)} ${String(size.files).padStart(5)} ${kilobytes(size.raw).padStart(8)} ` +
                `${kilobytes(size.gzipped).padStart(8)} ${median(times).toFixed(1)} ` +
                `(${Math.min(...times).toFixed(1)}-${Math.max(...times).toFixed(1)})`);
  }
  if (pages.length === 2) {
    const ratio = median(results[1].times) / median(results[0].times);
    console.log(`painted time ratio, ${pages[1]} / ${pages[0]}: ${ratio.toFixed(2)}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
