// Pictures of the balance report (build/balance/index.html) for the docs, in headless
// Chromium at a desktop width and at a phone's:
//   node tests/web/balance-shots.mjs [REPORT] [OUTDIR]     (defaults: build/balance/index.html, docs/)
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const report = resolve(process.argv[2] || join(here, '..', '..', 'build', 'balance', 'index.html'));
const out = resolve(process.argv[3] || join(here, '..', '..', 'docs'));
if (!existsSync(report)) {
  console.error(`${report}: no report (run ./scripts/balance first)`);
  process.exit(1);
}
const which = spawnSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' });
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || which.stdout.trim(),
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'],
});
for (const [name, options] of [
  ['balance-desktop.png', { viewport: { width: 1280, height: 900 } }],
  ['balance-phone.png', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true }],
]) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(pathToFileURL(report).href);
  await page.screenshot({ path: join(out, name), fullPage: false });
  await context.close();
}
await browser.close();
console.log(`wrote ${join(out, 'balance-desktop.png')} and ${join(out, 'balance-phone.png')}`);
