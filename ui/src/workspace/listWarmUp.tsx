import { render } from 'preact';
import type { ModuleDefinition, StoredRecord } from '../modules/types';
import { recordName } from './deletion';
import { firstFrameRows, RecordTable } from './RecordTable';
import { isNarrowWindow } from './listColumns';
import type { ListSort } from './listView';

const nothing = () => undefined;
const noneSelected: ReadonlySet<string> = new Set();

/**
 * Draws once, out of sight, the rows of a prepared list that its first frame shows, and takes
 * them away in the same task, so that no one ever sees or reaches them. The first real opening
 * of the register then finds the drawing code compiled, the styles matched and the words of
 * those rows measured, and only lays out and paints.
 */
export function drawListOutOfSight(
  module: ModuleDefinition,
  listed: readonly StoredRecord[],
  sort: ListSort,
  currency: string,
): void {
  const zone = document.querySelector('main');
  if (!zone || listed.length === 0) return;
  const host = document.createElement('div');
  host.setAttribute('aria-hidden', 'true');
  host.setAttribute('inert', '');
  // Laid out at the width of the main zone, yet outside the page's flow and never painted.
  host.style.cssText =
    `position:fixed;top:0;left:0;width:${zone.clientWidth}px;height:1px;` +
    'overflow:hidden;visibility:hidden;contain:strict;pointer-events:none';
  host.className = 'orvane-espace-module';
  zone.appendChild(host);
  try {
    render(
      <RecordTable
        module={module}
        records={listed.slice(0, firstFrameRows())}
        currency={currency}
        book={{}}
        narrow={isNarrowWindow()}
        alignmentMode={false}
        sort={sort}
        selected={noneSelected}
        canWrite
        nameOf={(r) => recordName(module, r)}
        onSort={nothing}
        onToggle={nothing}
        onToggleAll={nothing}
        onOpen={nothing}
        onEdit={nothing}
        onRowMenu={nothing}
      />,
      host,
    );
    void host.offsetHeight;
  } finally {
    render(null, host);
    host.remove();
  }
}
