import './updates.css';

/** The gold dot beside the update entries while a check is due. */
export function ReminderDot({ due }: { due: boolean }) {
  if (!due) return null;
  return (
    <span
      class="orvane-maj-dot"
      title="Pensez à vérifier les mises à jour si vous le souhaitez"
      aria-label="Pensez à vérifier les mises à jour si vous le souhaitez"
      role="img"
    />
  );
}
