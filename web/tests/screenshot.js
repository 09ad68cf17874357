// Takes a picture of a page in headless Chromium at the window's client size.
// Usage: node screenshot.js URL OUTPUT.png
'use strict';
const { launch, openPage } = require('./browser');

async function main() {
  const [url, output] = process.argv.slice(2);
  if (!url || !output) {
    console.error('usage: node screenshot.js URL OUTPUT.png');
    process.exit(2);
  }
  const browser = await launch();
  try {
    const page = await openPage(browser, url);
    await page.waitForSelector('#Button1');
    await page.screenshot({ path: output });
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
