import { badgeColour, shortStatus } from './shortLabels';

/** A coloured status badge; the short form shows the full status as its tooltip. */
export function StatusBadge({ status, short = false }: { status: string; short?: boolean }) {
  const colour = badgeColour(status);
  return (
    <span
      class={`orvane-badge-statut${colour ? ` ${colour}` : ''}`}
      title={short ? status : undefined}
    >
      {short ? shortStatus(status) : status}
    </span>
  );
}
