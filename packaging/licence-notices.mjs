// Prints the licence notices of every third-party component the program carries: the
// interface's production packages (from ui/package-lock.json and their own licence files),
// the Roboto faces embedded by the PDF generator, the icons, and the JSON library compiled
// into the host. Fails when a package's licence text cannot be found.
// Usage: node packaging/licence-notices.mjs <repository root>
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

const root = process.argv[2];
const ui = path.join(root, 'ui');
const lock = JSON.parse(readFileSync(path.join(ui, 'package-lock.json'), 'utf8'));

const MIT = (holder) => `Copyright (c) ${holder}

Permission is hereby granted, free of charge, to any person obtaining a copy of
this software and associated documentation files (the "Software"), to deal in
the Software without restriction, including without limitation the rights to
use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies
of the Software, and to permit persons to whom the Software is furnished to do
so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
`;

function licenceText(folder, meta) {
  const file = readdirSync(folder).find((name) => /^(licen[cs]e|copying)(\.(md|txt))?$/i.test(name));
  if (file) return readFileSync(path.join(folder, file), 'utf8');
  // A package without its own file: the MIT text with the author named in package.json.
  const author = typeof meta.author === 'string' ? meta.author : meta.author?.name;
  if (meta.license === 'MIT' && author) return MIT(author);
  throw new Error(`no licence text for ${folder}`);
}

const sections = [];
function section(title, text) {
  sections.push(`${'-'.repeat(78)}\n${title}\n${'-'.repeat(78)}\n\n${text.trim()}\n`);
}

for (const [where, entry] of Object.entries(lock.packages)) {
  if (where === '' || entry.dev || entry.devOptional) continue;
  const folder = path.join(ui, where);
  if (!existsSync(folder)) throw new Error(`missing package folder ${folder}`);
  const meta = JSON.parse(readFileSync(path.join(folder, 'package.json'), 'utf8'));
  section(`${meta.name} ${meta.version} — ${meta.license}`, licenceText(folder, meta));
}
section(
  'Roboto (polices du générateur PDF) — SIL Open Font License 1.1',
  'Copyright 2011 The Roboto Project Authors (https://github.com/googlefonts/roboto-classic)\n\n' +
    readFileSync(path.join(root, 'packaging/licences/OFL-1.1.txt'), 'utf8'),
);
section(
  'Lucide (icônes de l’interface) — ISC',
  readFileSync(path.join(ui, 'public/icones/LICENSE'), 'utf8'),
);
section(
  'nlohmann/json (lecture JSON du programme) — MIT',
  readFileSync(path.join(root, 'packaging/licences/nlohmann-json.txt'), 'utf8'),
);
process.stdout.write(`${sections.join('\n')}`);
