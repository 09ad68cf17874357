// Prints what the browser helper reads of a page, to look at by hand: control boxes, the focus
// after a walk of keys, and the accessibility tree. Usage: node inspect.js URL [KEY...]
'use strict';
const { launch, openPage, controlRects, pressKeys, accessibilityTree } = require('./browser');

async function main() {
  const [url, ...keys] = process.argv.slice(2);
  if (!url) {
    console.error('usage: node inspect.js URL [KEY...]');
    process.exit(2);
  }
  const browser = await launch();
  try {
    const page = await openPage(browser, url);
    console.log('title:', await page.title());
    console.log('rects:', JSON.stringify(await controlRects(page), null, 1));
    if (keys.length)
      console.log('focus after each key:', (await pressKeys(page, keys)).join(' '));
    console.log('accessibility tree:', JSON.stringify(await accessibilityTree(page), null, 1));
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
