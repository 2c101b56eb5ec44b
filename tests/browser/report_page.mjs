// Opens a zelmo report in headless Chromium with JavaScript off and checks
// what a reader sees: no console errors, no request beyond the page itself,
// every diagram and piece drawn, each piece and imitator on its own square,
// the summary above the first problem, on the screen and printed.
// Usage: node report_page.mjs REPORT.html [SCREENSHOT.png]
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './chromium.mjs';

const [reportPath, screenshotPath] = process.argv.slice(2);
if (!reportPath) {
  console.error('usage: node report_page.mjs REPORT.html [SCREENSHOT.png]');
  process.exit(2);
}

const faults = [];
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 1100, height: 1400 });
  const url = pathToFileURL(resolve(reportPath)).href;
  page.on('console', (message) => {
    if (message.type() === 'error') faults.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('request', (request) => {
    if (request.url() !== url) faults.push(`request beyond the page: ${request.url()}`);
  });
  page.on('requestfailed', (request) => faults.push(`failed request: ${request.url()}`));
  await page.goto(url, { waitUntil: 'load' });

  // The page's scripts are off, so the checks run in an isolated world of
  // the test's own through the DevTools protocol.
  const session = await page.createCDPSession();
  const { result } = await session.send('Runtime.evaluate', {
    returnByValue: true,
    expression: `(() => {
      const out = [];
      const summary = document.getElementById('summary');
      const sections = [...document.querySelectorAll('section.problem')];
      if (!summary) return ['no summary'];
      if (String(sections.length) !== summary.dataset.problems)
        out.push('sections ' + sections.length + ' but data-problems ' + summary.dataset.problems);
      if (sections.length && summary.getBoundingClientRect().top >= sections[0].getBoundingClientRect().top)
        out.push('the summary is not above the first problem');
      for (const section of sections) {
        const board = section.querySelector('svg.board');
        if (!board) { out.push('problem ' + section.dataset.problem + ' has no diagram'); continue; }
        const box = board.getBoundingClientRect();
        if (box.width < 100 || box.height < 100) out.push('problem ' + section.dataset.problem + ': diagram ' + box.width + 'x' + box.height);
        for (const piece of board.querySelectorAll('[data-square]')) {
          const p = piece.getBoundingClientRect();
          if (p.width < 5 || p.left < box.left - 1 || p.right > box.right + 1 || p.top < box.top - 1 || p.bottom > box.bottom + 1)
            out.push('problem ' + section.dataset.problem + ': piece on ' + piece.dataset.square + ' not drawn on its board');
        }
        // Each piece and imitator in the middle of the square it names (a
        // square is 45 units from the board's left edge at 18 and top at 4),
        // and nothing drawn twice on one square.
        const view = board.viewBox.baseVal;
        const scale = box.width / view.width;
        const rows = Math.round((view.height - 22) / 45);
        const drawn = new Set();
        for (const item of board.querySelectorAll('[data-square],[data-imitator]')) {
          const square = item.dataset.square || item.dataset.imitator;
          const column = square.charCodeAt(0) - 96, row = Number(square.slice(1));
          const p = item.getBoundingClientRect();
          const x = (p.left + p.right) / 2 - box.left, y = (p.top + p.bottom) / 2 - box.top;
          const left = (18 + (column - 1) * 45) * scale, top = (4 + (rows - row) * 45) * scale;
          if (x < left || x > left + 45 * scale || y < top || y > top + 45 * scale)
            out.push('problem ' + section.dataset.problem + ': ' + (item.dataset.imitator ? 'imitator' : 'piece') + ' of ' + square + ' drawn elsewhere');
          if (drawn.has(square)) out.push('problem ' + section.dataset.problem + ': two drawn on ' + square);
          drawn.add(square);
        }
      }
      return out;
    })()`,
  });
  if (result.exceptionDetails) faults.push('check failed: ' + JSON.stringify(result.exceptionDetails));
  else faults.push(...result.value);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });

  // Printed, the summary still comes first and the page prints.
  await page.emulateMediaType('print');
  const printed = await session.send('Runtime.evaluate', {
    returnByValue: true,
    expression: `(() => {
      const summary = document.getElementById('summary');
      const first = document.querySelector('section.problem');
      return !first || summary.getBoundingClientRect().top < first.getBoundingClientRect().top;
    })()`,
  });
  if (printed.result.value !== true) faults.push('printed, the summary is not above the first problem');
  const pdf = await page.pdf({ format: 'A4' });
  if (pdf.length < 1000) faults.push('the page does not print');
} finally {
  await browser.closeAndClean();
}

if (faults.length) {
  for (const fault of faults) console.error(fault);
  process.exit(1);
}
console.log(`report shown without faults: ${reportPath}`);
