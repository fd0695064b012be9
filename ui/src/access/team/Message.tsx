/** One message line of the team screen, an error or a plain status. */
export interface ScreenMessage {
  texte: string;
  erreur: boolean;
  /** The part of the screen the message belongs to, shown beside it. */
  zone: MessageZone;
}

export type MessageZone = 'partage' | 'creation' | 'invitation' | 'code' | 'comptes';

export function MessageLine({
  message,
  zone,
}: {
  message: ScreenMessage | null;
  zone: MessageZone;
}) {
  if (!message || message.zone !== zone) return null;
  return (
    <p
      class={message.erreur ? 'orvane-erreur' : 'orvane-barre-info'}
      role={message.erreur ? 'alert' : 'status'}
    >
      {message.texte}
    </p>
  );
}
