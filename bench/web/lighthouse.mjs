// Lighthouse's accessibility, best-practices and performance scores of a page, in Debian's
// headless Chromium (the default mobile settings, with simulated throttling), with the timings
// the performance score is made of. Usage: node lighthouse.mjs URL...
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromiumArgs } = require('../../web/tests/browser.js');
const { version } = require('lighthouse/package.json');
const urls = process.argv.slice(2);
if (urls.length === 0) {
  console.error('usage: node lighthouse.mjs URL...');
  process.exit(2);
}

const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH || '/usr/bin/chromium', chromeFlags: chromiumArgs });
try {
  const categories = ['accessibility', 'best-practices', 'performance'];
  const timings = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time'];
  console.log(`Lighthouse ${version}: ${categories.join(', ')} (0-100); ${timings.join(', ')}`);
  for (const url of urls) {
    const { lhr } = await lighthouse(url, { port: chrome.port, logLevel: 'error', onlyCategories: categories });
    const scores = categories.map((name) => Math.round(lhr.categories[name].score * 100));
    const times = timings.map((name) => lhr.audits[name].displayValue);
    console.log(`${new URL(url).pathname.padEnd(20)} ${scores.join(' / ')}   ${times.join(', ')}`);
    // What costs points beyond the timings: the audits of the other categories that failed.
    for (const name of ['accessibility', 'best-practices'])
      for (const { id, weight } of lhr.categories[name].auditRefs)
        if (weight > 0 && lhr.audits[id].score !== null && lhr.audits[id].score < 1)
          console.log(`  ${name}: ${id} (${lhr.audits[id].title})`);
  }
} finally {
  await chrome.kill();
}
